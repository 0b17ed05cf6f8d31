#include "VLPrintPreviewBandViews.h"

#include "VLLocalizedString.h"
#include "VLPrintInfo.h"
#include "VLPrintLayout.h"
#include "VLPrintPreviewImages.h"
#include "VLPrintPreviewPageViews.h"
#include "VLPrintTokenAttachmentCell.h"
#include "VLPrintTokenTextObject.h"
#include "VLPrintView.h"
#include "VLSharedColors.h"
#include "VLUndoManager.h"

#include <QtCore/QDataStream>
#include <QtCore/QMimeData>
#include <QtCore/QVariantAnimation>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cmath>

namespace
{

const QString bandViewStrings = QStringLiteral("VLPrintPreviewViewStrings");

QString bandViewText(const char *key)
{
    return VLLocalizedString(bandViewStrings, QString::fromLatin1(key));
}

// Fields of the text view are written as plain text with one object
// character per token and, after it, the field names in order.
QByteArray bandEncodeTokens(const QTextDocumentFragment &fragment)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    QString text;
    QStringList names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            const QTextCharFormat format = part.charFormat();
            if (format.objectType() == VLPrintTokenObjectType) {
                for (int i = 0; i < part.length(); ++i) {
                    text += QChar::ObjectReplacementCharacter;
                    names << format.stringProperty(VLPrintTokenFieldProperty);
                }
            } else {
                text += part.text();
            }
        }
    }
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << text << names;
    return bytes;
}

void bandBorderPath(QPainterPath &path, const QRectF &r, const std::array<bool, 4> &borders)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    if (borders[2]) {
        path.moveTo(x + 0.5, y + 0.5);
        path.lineTo(x + 0.5, y + h - 0.5);
    }
    if (borders[3]) {
        path.moveTo(x + w - 0.5, y + 0.5);
        path.lineTo(x + w - 0.5, y + h - 0.5);
    }
    if (borders[0]) {
        path.moveTo(x + 0.5, y + 0.5);
        path.lineTo(x + w - 0.5, y + 0.5);
    }
    if (borders[1]) {
        path.moveTo(x + 0.5, y + h - 0.5);
        path.lineTo(x + w - 0.5, y + h - 0.5);
    }
}

void bandDrawBorders(QPainter &painter, const QRectF &bounds, const std::array<bool, 4> &borders,
    const QColor &background, const QColor &border)
{
    QPainterPath path;
    bandBorderPath(path, bounds, borders);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(background, 0.25));
    painter.drawPath(path);
    painter.setPen(QPen(border, 0.25));
    painter.drawPath(path);
    painter.restore();
}

bool bandPageIsDimmed(const VLPrintView *view)
{
    return view && view->config() && !view->config()->printEmptyPages() && view->isCurrentPageEmpty();
}

const QColor bandEmptyPageShade(179, 179, 179, 77);

} // namespace

// ---- Token text view ----

VLPrintTokenTextView::VLPrintTokenTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptRichText(true);
    document()->setDocumentMargin(0);
    VLPrintTokenTextObject::install(*document());
    setAccessibleName(bandViewText("FieldEditor"));
}

bool VLPrintTokenTextView::insertToken(const QString &fieldName)
{
    if (!VLPrintView::isPrintFieldIdentifier(fieldName))
        return false;
    QTextCursor cursor = textCursor();
    // The token takes the attributes of the text it replaces, else of the
    // caret.
    QTextCharFormat base = cursor.charFormat();
    if (cursor.hasSelection()) {
        QTextCursor start(document());
        start.setPosition(cursor.selectionStart() + 1);
        base = start.charFormat();
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.setCharFormat(base);
    VLPrintTokenAttachmentCell(fieldName).insertAt(cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

QMimeData *VLPrintTokenTextView::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection())
        data->setData(VLPrintTokenMimeType, bandEncodeTokens(cursor.selection()));
    return data;
}

bool VLPrintTokenTextView::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(VLPrintTokenMimeType) || source->hasText() || source->hasHtml();
}

void VLPrintTokenTextView::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasFormat(VLPrintTokenMimeType)) {
        // Pictures stay out of the text; other rich text comes in as text.
        insertPlainText(source->text());
        return;
    }
    QByteArray bytes = source->data(VLPrintTokenMimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QString text;
    stream >> text;
    // The field names are read one by one: the clipboard is anyone's, and a
    // list read whole reserves room for whatever count it claims.
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || count > quint32(bytes.size() / int(sizeof(quint32))))
        return;
    QStringList names;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString name;
        stream >> name;
        names.append(name);
    }
    if (stream.status() != QDataStream::Ok)
        return;
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextCharFormat base = cursor.charFormat();
    qsizetype token = 0;
    QString run;
    const auto flush = [&] {
        if (!run.isEmpty())
            cursor.insertText(run, base);
        run.clear();
    };
    for (const QChar c : std::as_const(text)) {
        if (c == QChar::ObjectReplacementCharacter) {
            flush();
            const QString name = token < names.size() ? names.at(token) : QString();
            ++token;
            if (VLPrintView::isPrintFieldIdentifier(name)) {
                cursor.setCharFormat(base);
                VLPrintTokenAttachmentCell(name).insertAt(cursor);
            }
        } else {
            run += c;
        }
    }
    flush();
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void VLPrintTokenTextView::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->addSeparator();
    QMenu *insert = menu->addMenu(bandViewText("InsertField"));
    for (const QString &name : VLPrintInfo::printFieldNames()) {
        QAction *action = insert->addAction(VLPrintTokenTextObject::captionForField(name));
        connect(action, &QAction::triggered, this, [this, name] { insertToken(name); });
    }
    QMenu *format = menu->addMenu(bandViewText("Text"));
    const struct {
        const char *key;
        Qt::Alignment alignment;
    } alignments[] = { { "AlignLeft", Qt::AlignLeft }, { "Center", Qt::AlignHCenter }, { "Justify", Qt::AlignJustify },
        { "AlignRight", Qt::AlignRight } };
    for (const auto &entry : alignments) {
        const Qt::Alignment alignment = entry.alignment;
        connect(format->addAction(bandViewText(entry.key)), &QAction::triggered, this,
            [this, alignment] { setAlignment(alignment); });
    }
    menu->exec(event->globalPos());
}

// ---- Header, footer and legend text band ----

VLPrintPreviewHeaderFooterView::VLPrintPreviewHeaderFooterView(QWidget *parent)
    : QWidget(parent)
    , m_borderColor(VLSeparatorGreyColor())
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setViewType(Header);
    m_frameAnimation = new QVariantAnimation(this);
    m_frameAnimation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_frameAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_frameAlpha = value.toDouble();
        update();
    });
    connect(m_frameAnimation, &QVariantAnimation::finished, this, [this] {
        if (m_frameAlpha <= 0)
            m_mouseOverPage = false;
    });
}

VLPrintPreviewHeaderFooterView::~VLPrintPreviewHeaderFooterView()
{
    m_frameAnimation->stop();
}

void VLPrintPreviewHeaderFooterView::setViewType(qint32 type)
{
    m_viewType = type;
    static const char *names[] = { "HeaderBand", "FooterBand", "LegendTextBand" };
    setAccessibleName(bandViewText(names[std::clamp(type, 0, 2)]));
}

void VLPrintPreviewHeaderFooterView::setController(VLPrintPreviewPageController *controller)
{
    m_controller = controller;
    if (m_controller && m_controller->textFormatContainer())
        m_controller->textFormatContainer()->hide();
}

void VLPrintPreviewHeaderFooterView::setPrintView(VLPrintView *view)
{
    m_printView = view;
    printInfoDidChange();
}

void VLPrintPreviewHeaderFooterView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void VLPrintPreviewHeaderFooterView::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

double VLPrintPreviewHeaderFooterView::zoom() const
{
    const VLPrintInfo *config = m_printView ? m_printView->config().get() : nullptr;
    return config && config->uiScaleFactor() > 0 ? config->uiScaleFactor() : 1.0;
}

int VLPrintPreviewHeaderFooterView::bandFor(qint64 index) const
{
    if (index < 0 || index > 2 || !m_printView || !m_printView->config())
        return -1;
    if (m_viewType == Legend)
        return VLPrintInfo::Legend;
    const int left = m_viewType == Header ? VLPrintInfo::HeaderLeft : VLPrintInfo::FooterLeft;
    if (index == 0)
        return left;
    if (index == 1 && m_fieldCount > 2)
        return left + 1;
    return left + 2;
}

VLAttributedText VLPrintPreviewHeaderFooterView::stringValueForCellAtIndex(qint64 index) const
{
    const int band = bandFor(index);
    if (band < 0)
        return {};
    return m_printView->config()->text(VLPrintInfo::Band(band));
}

void VLPrintPreviewHeaderFooterView::setStringValue(const VLAttributedText &text, qint64 index)
{
    const int band = bandFor(index);
    if (band < 0)
        return;
    m_printView->config()->setText(VLPrintInfo::Band(band), text);
}

Qt::Alignment VLPrintPreviewHeaderFooterView::alignmentForCellAtIndex(qint64 index) const
{
    if (index == 0)
        return Qt::AlignLeft;
    if (index == 1)
        return m_fieldCount < 3 ? Qt::AlignRight : Qt::AlignHCenter;
    return Qt::AlignRight;
}

void VLPrintPreviewHeaderFooterView::rebuildDisplayCopy(qint64 index)
{
    if (index < 0 || index > 2)
        return;
    m_displayCopies[index] = m_printView ? m_printView->textStorageForDisplayPrintFields(stringValueForCellAtIndex(index))
                                         : VLAttributedText();
}

void VLPrintPreviewHeaderFooterView::printInfoDidChange()
{
    const VLPrintInfo *config = m_printView ? m_printView->config().get() : nullptr;
    if (config) {
        m_fieldCount = m_viewType == Header ? config->headerColumns()
            : m_viewType == Footer          ? config->footerColumns()
                                            : 1;
        m_image = config->image(m_viewType == Header ? VLPrintInfo::HeaderImage
                : m_viewType == Footer                ? VLPrintInfo::FooterImage
                                                      : VLPrintInfo::LegendImage);
    } else {
        m_fieldCount = 0;
        m_image = QImage();
    }
    for (qint64 i = 0; i < 3; ++i) {
        if (i < qint64(m_fieldCount))
            rebuildDisplayCopy(i);
        else
            m_displayCopies[i] = VLAttributedText();
    }
    tile();
}

void VLPrintPreviewHeaderFooterView::tile()
{
    // A field being edited keeps its editor through a relayout only when it
    // is still there; ending the edit stores it first.
    if (m_editor && (m_editedIndex >= qint64(m_fieldCount) || !m_printView))
        abortEditing();
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double z = zoom();
    const QSizeF imageSize = m_image.isNull() ? QSizeF() : QSizeF(m_image.size()) * z;
    const quint64 count = m_printView ? m_fieldCount : 0;
    const VLPrintBandColumns columns = printBandColumns(bounds, imageSize, count);
    m_imageRect = columns.imageRect;
    m_textContainerRect = bounds.adjusted(m_imageRect.isEmpty() ? 0 : std::ceil(m_imageRect.width()), 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        m_fieldRects[i] = quint64(i) < count ? columns.columns[i] : QRectF();
    if (m_editor && m_editedIndex >= 0)
        m_editor->setGeometry(m_fieldRects[m_editedIndex].toAlignedRect());
    update();
}

void VLPrintPreviewHeaderFooterView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    tile();
}

void VLPrintPreviewHeaderFooterView::setImage(const QImage &image)
{
    m_image = image;
    if (m_printView && m_printView->config()) {
        const VLPrintInfo::ImageBand band = m_viewType == Header ? VLPrintInfo::HeaderImage
            : m_viewType == Footer                               ? VLPrintInfo::FooterImage
                                                                 : VLPrintInfo::LegendImage;
        m_printView->config()->setImage(band, image);
    }
    tile();
}

void VLPrintPreviewHeaderFooterView::removeImage()
{
    m_imageSelected = false;
    setImage(QImage());
}

void VLPrintPreviewHeaderFooterView::selectCell(qint64 index)
{
    if (index >= qint64(m_fieldCount))
        index = -1;
    if (index == m_currentCellIndex)
        return;
    endEditing();
    m_currentCellIndex = index;
    update();
}

bool VLPrintPreviewHeaderFooterView::isFocused() const
{
    return hasFocus() || (m_editor && m_editor->hasFocus());
}

// ---- Editing ----

void VLPrintPreviewHeaderFooterView::startEditing(QMouseEvent *press)
{
    if (m_currentCellIndex < 0 || m_editor || !m_printView || !m_printView->config())
        return;
    const qint64 index = m_currentCellIndex;
    const QRect field = m_fieldRects[index].toAlignedRect();
    m_oldValue = stringValueForCellAtIndex(index);
    m_editedIndex = index;
    auto *editor = new VLPrintTokenTextView(this);
    editor->setObjectName(QStringLiteral("VLPrintTokenTextView"));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, m_backgroundColor);
    editor->setPalette(palette);
    // The text measures in points as on the page, so that it keeps its
    // size and line breaks while it is edited.
    editor->document()->documentLayout()->setPaintDevice(VLPrintTokenTextObject::pointLayoutDevice());
    m_oldValue.setInTextDocument(*editor->document());
    if (m_oldValue.isEmpty()) {
        QTextCursor cursor(editor->document());
        QTextBlockFormat block = cursor.blockFormat();
        block.setAlignment(alignmentForCellAtIndex(index));
        cursor.setBlockFormat(block);
    }
    editor->setGeometry(field);
    editor->installEventFilter(this);
    m_editor = editor;
    // The settings follow every keystroke; the edit becomes one undo step
    // when it ends.
    connect(editor, &QTextEdit::textChanged, this, [this] {
        if (m_editor && m_editedIndex >= 0)
            setStringValue(VLAttributedText::fromTextDocument(*m_editor->document()), m_editedIndex);
    });
    editor->show();
    editor->setFocus(Qt::MouseFocusReason);
    if (m_controller && m_controller->textFormatContainer())
        m_controller->textFormatContainer()->show();
    if (press) {
        const QPoint local = editor->viewport()->mapFrom(this, press->position().toPoint());
        editor->setTextCursor(editor->cursorForPosition(local));
    } else {
        editor->moveCursor(QTextCursor::End);
    }
    update();
}

void VLPrintPreviewHeaderFooterView::endEditing()
{
    if (!m_editor)
        return;
    const qint64 index = m_editedIndex;
    VLPrintTokenTextView *editor = m_editor;
    m_editor = nullptr;
    m_editedIndex = -1;
    const VLAttributedText edited = VLAttributedText::fromTextDocument(*editor->document());
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    if (m_printView && m_printView->config()) {
        setStringValue(edited, index);
        // Only a change is a step: an edit that changed nothing neither
        // offers an undo nor makes Done store the settings.
        if (!(edited == m_oldValue)) {
            VLUndoManager *undo = m_printView->config()->undoManager();
            const VLAttributedText old = m_oldValue;
            const qint32 type = m_viewType;
            QPointer<VLPrintPreviewHeaderFooterView> self(this);
            undo->registerUndo(this, [self, old, index, type] {
                if (self)
                    self->setStringValueForUndo(old, index, type);
            });
            static const char *actions[] = { "VLUndoActionSetPrintInfoHeaderText",
                "VLUndoActionSetPrintInfoFooterText", "VLUndoActionSetPrintInfoLegendText" };
            undo->setActionName(VLLocalizedString(QStringLiteral("VLUndoActionStrings"),
                QString::fromLatin1(actions[std::clamp(m_viewType, 0, 2)])));
        }
    }
    m_oldValue = VLAttributedText();
    rebuildDisplayCopy(index);
    if (m_controller && m_controller->textFormatContainer())
        m_controller->textFormatContainer()->hide();
    update();
}

bool VLPrintPreviewHeaderFooterView::abortEditing()
{
    if (!m_editor)
        return false;
    endEditing();
    return true;
}

void VLPrintPreviewHeaderFooterView::setStringValueForUndo(const VLAttributedText &text, qint64 index, qint32 type)
{
    if (!m_printView || !m_printView->config() || type != m_viewType)
        return;
    abortEditing();
    const VLAttributedText current = stringValueForCellAtIndex(index);
    setStringValue(text, index);
    // The inverse is registered too, so that an undone edit can be redone.
    VLUndoManager *undo = m_printView->config()->undoManager();
    QPointer<VLPrintPreviewHeaderFooterView> self(this);
    undo->registerUndo(this, [self, current, index, type] {
        if (self)
            self->setStringValueForUndo(current, index, type);
    });
    rebuildDisplayCopy(index);
    update();
}

void VLPrintPreviewHeaderFooterView::insertToken(const QString &fieldName)
{
    if (!VLPrintView::isPrintFieldIdentifier(fieldName))
        return;
    if (m_currentCellIndex < 0) {
        if (m_fieldCount == 0)
            return;
        selectCell(0);
    }
    if (!m_editor)
        startEditing();
    if (m_editor)
        m_editor->insertToken(fieldName);
}

bool VLPrintPreviewHeaderFooterView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusOut) {
            // A context menu or the insert-field menu of the format bar keeps
            // the edit going.
            auto *focus = static_cast<QFocusEvent *>(event);
            if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason) {
                QWidget *next = QApplication::focusWidget();
                const QWidget *bar = m_controller ? m_controller->textFormatContainer() : nullptr;
                if (!(next && bar && bar->isAncestorOf(next)))
                    QMetaObject::invokeMethod(this, [this] { endEditing(); }, Qt::QueuedConnection);
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                endEditing();
                setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Mouse, keys and pictures ----

void VLPrintPreviewHeaderFooterView::mousePressEvent(QMouseEvent *event)
{
    endEditing();
    setFocus(Qt::MouseFocusReason);
    m_currentCellIndex = -1;
    m_imageSelected = false;
    const QPointF point = event->position();
    if (event->button() == Qt::LeftButton && !m_image.isNull() && m_imageRect.contains(point)) {
        m_imageSelected = true;
        m_draggingImage = true;
        update();
        return;
    }
    for (qint64 i = 0; i < qint64(m_fieldCount); ++i) {
        if (m_fieldRects[i].contains(point)) {
            m_currentCellIndex = i;
            update();
            if (event->button() == Qt::LeftButton)
                startEditing(event);
            return;
        }
    }
    update();
    QWidget::mousePressEvent(event);
}

void VLPrintPreviewHeaderFooterView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_draggingImage)
        setCursor(m_imageRect.contains(event->position()) ? Qt::ArrowCursor : Qt::ForbiddenCursor);
}

void VLPrintPreviewHeaderFooterView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_draggingImage)
        return;
    m_draggingImage = false;
    unsetCursor();
    // Dragged off its place and let go: the picture leaves the band.
    if (!m_imageRect.contains(event->position()))
        removeImage();
    update();
}

void VLPrintPreviewHeaderFooterView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (m_imageSelected && !m_image.isNull()) {
            removeImage();
            return;
        }
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_fieldCount > 0) {
            const qint64 step = event->key() == Qt::Key_Left ? -1 : 1;
            selectCell(std::clamp<qint64>(m_currentCellIndex + step, 0, qint64(m_fieldCount) - 1));
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (m_currentCellIndex < 0 && m_fieldCount > 0)
            m_currentCellIndex = 0;
        startEditing();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void VLPrintPreviewHeaderFooterView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_currentCellIndex < 0 && m_fieldCount > 0 && event->reason() != Qt::MouseFocusReason)
        m_currentCellIndex = 0;
    update();
}

void VLPrintPreviewHeaderFooterView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void VLPrintPreviewHeaderFooterView::dragEnterEvent(QDragEnterEvent *event)
{
    if (VLPrintPreviewImages::canTakePicture(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

bool VLPrintPreviewHeaderFooterView::takeDroppedPicture(const QMimeData *data)
{
    const QImage image = VLPrintPreviewImages::pictureFromMimeData(data);
    if (image.isNull()) {
        QApplication::beep();
        return false;
    }
    setImage(image);
    return true;
}

void VLPrintPreviewHeaderFooterView::dropEvent(QDropEvent *event)
{
    if (!takeDroppedPicture(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void VLPrintPreviewHeaderFooterView::setMouseOverPage(bool over)
{
    if (over == m_mouseOverPage && m_frameAnimation->state() != QAbstractAnimation::Running)
        return;
    const double target = over ? m_borderColor.alphaF() : 0.0;
    if (m_frameAnimation->state() == QAbstractAnimation::Running && m_frameAnimation->endValue().toDouble() == target)
        return;
    m_frameAnimation->stop();
    if (over)
        m_mouseOverPage = true;
    m_frameAnimation->setDuration(over ? 300 : 700);
    m_frameAnimation->setStartValue(m_frameAlpha);
    m_frameAnimation->setEndValue(target);
    m_frameAnimation->start();
}

void VLPrintPreviewHeaderFooterView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
    if (!m_image.isNull() && !m_imageRect.isEmpty())
        painter.drawImage(m_imageRect, m_image);
    bandDrawBorders(painter, rect(), m_borders, m_backgroundColor, m_borderColor);
    const bool focused = isFocused();
    if (!m_image.isNull() && m_imageSelected && focused) {
        painter.setPen(QPen(VLAccentColor(), 0.5));
        painter.drawRect(m_imageRect);
    }
    QPainterPath frames;
    QPainterPath selection;
    if (m_printView && m_fieldCount > 0) {
        if (!m_imageRect.isEmpty()) {
            frames.moveTo(m_textContainerRect.left(), m_textContainerRect.top());
            frames.lineTo(m_textContainerRect.left(), m_textContainerRect.bottom());
        }
        const double z = zoom();
        for (qint64 i = 0; i < qint64(m_fieldCount); ++i) {
            const QRectF field = m_fieldRects[i];
            if (i + 1 < qint64(m_fieldCount)) {
                const double x = (field.right() + m_fieldRects[i + 1].left()) / 2;
                frames.moveTo(x, m_textContainerRect.top());
                frames.lineTo(x, m_textContainerRect.bottom());
            }
            if (i == m_currentCellIndex)
                selection.addRect(field.adjusted(-1, -1, 1, 1));
            if ((i == m_editedIndex && m_editor) || m_displayCopies[i].isEmpty())
                continue;
            std::unique_ptr<QTextDocument> document = m_displayCopies[i].textDocument();
            document->documentLayout()->setPaintDevice(VLPrintTokenTextObject::pointLayoutDevice());
            VLPrintTokenTextObject::install(*document);
            document->setDocumentMargin(0);
            document->setTextWidth(field.width() / z);
            painter.save();
            painter.translate(field.topLeft());
            painter.scale(z, z);
            document->drawContents(&painter, QRectF(QPointF(0, 0), field.size() / z));
            painter.restore();
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_frameAlpha > 0 && !frames.isEmpty()) {
        QColor frame = m_borderColor;
        frame.setAlphaF(float(m_frameAlpha));
        painter.setPen(QPen(m_backgroundColor, 0.25));
        painter.drawPath(frames);
        painter.setPen(QPen(frame, 0.25));
        painter.drawPath(frames);
    }
    if (focused && !selection.isEmpty()) {
        painter.setPen(QPen(VLFocusRingColor(), 1));
        painter.drawPath(selection);
    }
    if (bandPageIsDimmed(m_printView))
        painter.fillRect(event->rect(), bandEmptyPageShade);
}

VLPrintPreviewLegendAuxView::VLPrintPreviewLegendAuxView(QWidget *parent)
    : VLPrintPreviewHeaderFooterView(parent)
{
    setViewType(Legend);
}

// ---- Legend ----

VLPrintPreviewLegendView::VLPrintPreviewLegendView(QWidget *parent)
    : QWidget(parent)
    , m_borderColor(VLSeparatorGreyColor())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(bandViewText("Legend"));
}

void VLPrintPreviewLegendView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), m_backgroundColor);
    if (m_printView && m_printView->config() && m_printView->hasLegend()) {
        const double z = m_printView->config()->uiScaleFactor() > 0 ? m_printView->config()->uiScaleFactor() : 1.0;
        painter.save();
        painter.setClipRect(rect());
        m_printView->drawPreviewLegendInRect(painter, QRectF(0, 0, width() / z, height() / z));
        painter.restore();
    }
    bandDrawBorders(painter, rect(), m_borders, m_backgroundColor, m_borderColor);
    if (bandPageIsDimmed(m_printView))
        painter.fillRect(event->rect(), bandEmptyPageShade);
}

VLPrintPreviewLegendContainerView::VLPrintPreviewLegendContainerView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect VLPrintPreviewLegendContainerView::handleRect() const
{
    if (!m_textView)
        return {};
    const QRect text = m_textView->isVisible() ? m_textView->geometry() : QRect(0, 0, 0, height());
    return QRect(text.x() + text.width() - 1, text.y(), 3, height());
}

Qt::CursorShape VLPrintPreviewLegendContainerView::handleCursorForWidth(double width)
{
    // The platform has one horizontal resize cursor; the ends of the range
    // show it too, since the handle still moves one way.
    Q_UNUSED(width);
    return Qt::SplitHCursor;
}

void VLPrintPreviewLegendContainerView::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), m_backgroundColor);
}

void VLPrintPreviewLegendContainerView::mousePressEvent(QMouseEvent *event)
{
    if (m_controller && event->button() == Qt::LeftButton && handleRect().contains(event->position().toPoint())) {
        m_resizing = true;
        m_startX = event->position().x();
        m_startWidth = m_controller->legendTextWidth();
        return;
    }
    QWidget::mousePressEvent(event);
}

void VLPrintPreviewLegendContainerView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing && m_controller) {
        const double width = std::clamp(m_startWidth + std::floor(event->position().x() - m_startX), 0.0, 300.0);
        m_controller->setLegendTextWidthOnScreen(width);
        return;
    }
    if (handleRect().contains(event->position().toPoint()))
        setCursor(handleCursorForWidth(m_controller ? m_controller->legendTextWidth() : 0));
    else
        unsetCursor();
}

void VLPrintPreviewLegendContainerView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_resizing)
        return;
    m_resizing = false;
    if (m_controller) {
        const double width = std::clamp(m_startWidth + std::floor(event->position().x() - m_startX), 0.0, 300.0);
        m_controller->setLegendTextWidth(width);
    }
}

void VLPrintPreviewLegendContainerView::setImageOfTextView(const QImage &image)
{
    if (!m_textView)
        return;
    if (m_controller && (m_textView->width() == 0 || m_textView->isHidden()))
        m_controller->setLegendTextWidth(100);
    if (m_textView)
        m_textView->setImage(image);
}

void VLPrintPreviewLegendContainerView::dragEnterEvent(QDragEnterEvent *event)
{
    if (VLPrintPreviewImages::canTakePicture(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void VLPrintPreviewLegendContainerView::dropEvent(QDropEvent *event)
{
    const QImage image = VLPrintPreviewImages::pictureFromMimeData(event->mimeData());
    if (image.isNull()) {
        QApplication::beep();
        event->ignore();
        return;
    }
    setImageOfTextView(image);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    update();
}
