// Data from outside taken in by the print preview's header band: dropped on
// the band (pictures as data or as files, which are written to a file of the
// run and named by address) or pasted into its field editor (the private
// type of copied print fields, rich text, plain text). The picture must be
// refused or stored bounded; the pasted text must leave a text whose tokens
// all name print fields.
//
// The first byte: bits 0-1 what the data is (0 picture data under a picture
// type, 1 a local file holding it, 2 copied print fields, 3 rich text), bit
// 2 pasted into the editor instead of dropped on the band. The rest: the data.
#include "FuzzTablePaste.h"

#include "VLAttributedText.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewBandViews.h"
#include "VLPrintPreviewImages.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintView.h"
#include "VLUndoManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>

#include <cstdlib>

namespace
{

const bool bandDropApplication = [] {
    VLFuzz::setApplicationMaker(VLFuzz::makeWidgetsApplication);
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)bandDropApplication;
    if (size < 1)
        return 0;
    const int kind = data[0] & 3;
    const bool paste = data[0] & 4;
    const QByteArray payload = VLFuzz::bytes(data + 1, size - 1);

    // Kept to the end of the process: destroyed among the statics it would
    // outlive the notification centre it observes.
    static VLPrintView &view = *new VLPrintView(nullptr);
    static const auto settings = [] {
        auto info = std::make_shared<VLPrintInfo>();
        info->setDrawsHeader(true);
        view.setConfig(info);
        return info;
    }();
    static VLPrintPreviewHeaderFooterView &band = *new VLPrintPreviewHeaderFooterView;
    band.resize(500, 24);
    band.setPrintView(&view);
    // Each input starts from an empty band with no history: what one input
    // left (its text, its undo steps) would otherwise pile up over the run.
    settings->setRegisterUndo(false);
    settings->setImage(VLPrintInfo::HeaderImage, QImage());
    settings->setText(VLPrintInfo::HeaderLeft, VLAttributedText());
    settings->setRegisterUndo(true);
    settings->undoManager()->removeAllActions();

    auto *mime = new QMimeData;
    switch (kind) {
    case 0:
        mime->setData(QStringLiteral("image/png"), payload);
        break;
    case 1:
        mime->setUrls({ QUrl::fromLocalFile(VLFuzz::writeRunFile(QStringLiteral("band-picture"), payload)) });
        break;
    case 2:
        mime->setData(VLPrintTokenMimeType, payload);
        break;
    default:
        mime->setHtml(QString::fromUtf8(payload));
        break;
    }
    if (paste) {
        band.selectCell(0);
        band.startEditing();
        if (VLPrintTokenTextView *editor = band.currentEditor()) {
            editor->insertFromMimeData(mime);
            band.endEditing();
        }
        for (const auto &run : settings->text(VLPrintInfo::HeaderLeft).runs()) {
            if (run.token && !VLPrintView::isPrintFieldIdentifier(run.token->fieldName()))
                std::abort();
        }
    } else {
        band.takeDroppedPicture(mime);
        const QImage &stored = settings->image(VLPrintInfo::HeaderImage);
        if (qint64(stored.width()) * stored.height() > VLPrintPreviewImages::maximumPixels)
            std::abort();
    }
    delete mime;
    // The editors the band lets go of are deleted by the event loop, which
    // does not run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
