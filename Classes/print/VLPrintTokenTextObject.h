// Draws print field tokens inside a QTextDocument: a small rounded token in
// the light selection colour with the field's caption, sized to the caption.
// Register it on a document's layout with install() before the document is
// shown or drawn; tokens of unknown fields print this way too.
#pragma once

#include <QtCore/QObject>
#include <QtGui/QTextObjectInterface>

class QPaintDevice;
class QTextDocument;

class VLPrintTokenTextObject : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    explicit VLPrintTokenTextObject(QObject *parent = nullptr);

    // Makes the document draw its tokens; the handler lives with the document.
    static void install(QTextDocument &document);
    // The caption shown for a field: its text in the string table, else the
    // field name itself.
    static QString captionForField(const QString &fieldName);
    // A device of 72 dots per inch on which band texts are laid out, so that
    // their fonts measure in points like every other length of a page,
    // whatever device (screen, printer, PDF) they are then drawn on.
    static QPaintDevice *pointLayoutDevice();

    QSizeF intrinsicSize(QTextDocument *document, int positionInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int positionInDocument,
        const QTextFormat &format) override;
};
