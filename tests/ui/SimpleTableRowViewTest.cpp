#include "PanelsTestSupport.h"
#include "VLSimpleTableRowView.h"

#include <QListView>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

TEST(SimpleTableRowView, SelectedGroupRowKeepsThePlainLook)
{
    QStandardItemModel model;
    for (const char *text : {"Group", "Item"})
        model.appendRow(new QStandardItem(QString::fromUtf8(text)));
    QListView view;
    view.setModel(&model);
    view.setItemDelegate(new VLSimpleTableRowView([](const QModelIndex &index) { return index.row() == 0; }, &view));
    view.resize(200, 100);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, QColor(240, 240, 240));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 200));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 200));
    view.setPalette(palette);
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select);
    view.show();

    for (qreal scale : {1.0, 2.0}) {
        const QImage image = renderPanelWidget(*view.viewport(), scale);
        const QRect group = view.visualRect(model.index(0, 0));
        const QRect item = view.visualRect(model.index(1, 0));
        // The group row's right end shows the background, not the highlight.
        EXPECT_EQ(panelPixel(image, group.right() - 2, group.center().y()), QColor(240, 240, 240)) << scale;
        EXPECT_EQ(panelPixel(image, item.right() - 2, item.center().y()), QColor(0, 0, 200)) << scale;
    }
}

} // namespace
