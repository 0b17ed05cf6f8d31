// A token's title sits inside its outline with room to spare: descenders do
// not touch the token's lower edge, in either control size.
#include "KWTokenItem.h"
#include "VLSharedColors.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

TEST(TokenItemLookTest, DescendersStayInsideTheToken)
{
    for (const unsigned controlSize : { 0u, 1u }) {
        SCOPED_TRACE(controlSize);
        KWTokenItem item;
        item.setControlSize(controlSize);
        item.setTitle(QStringLiteral("gjpqy"));
        const QSizeF size = item.cellSize();
        QImage image(size.toSize() + QSize(0, 4), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            item.drawWithFrame(painter, QRectF(QPointF(0, 0), size));
        }
        // The lowest row the text reaches and the lowest row of the fill.
        int lowestText = -1;
        int lowestFill = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (VLContrastRatio(pixel, VLLightSelectionColor()) > 2.5)
                    lowestText = y;
                else if (pixel != QColor(Qt::white))
                    lowestFill = y;
            }
        }
        ASSERT_GE(lowestText, 0);
        EXPECT_LT(lowestText, lowestFill) << "text reaches row " << lowestText << ", the token ends at " << lowestFill;
    }
}

} // namespace
