// The format chooser below the save panel of an entry's picture: a "Format"
// menu of the picture types that keeps the panel's file type at the one
// chosen, and tells the saving code which type to write.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QComboBox;
class QFileDialog;

class VLSaveImageAccessoryView : public QWidget
{
public:
    // A picture type of the menus: its string key (export sheet table), the
    // menu tag and the file extension.
    struct ImageFormat {
        const char *key;
        int tag;
        const char *extension;
    };
    // BMP, GIF, JPEG, PNG, TIFF in the menus' order; TIFF has tag 0.
    static const QList<ImageFormat> &imageFormats();
    // The extension of the tag: TIFF for a tag no format has.
    static QString extensionForTag(int tag);

    // Puts a new accessory below the panel's own controls (the panel drawn
    // by Qt, which can carry one) and lets it serve the panel.
    static VLSaveImageAccessoryView *addToPanel(QFileDialog *savePanel);

    explicit VLSaveImageAccessoryView(QWidget *parent = nullptr);
    ~VLSaveImageAccessoryView() override;

    // Serves the panel: selects TIFF and allows only its extension.
    void initProps(QFileDialog *savePanel);
    // "bmp", "gif", "jpg", "png" or "tiff", by the chosen item.
    QString selectedType() const;
    QComboBox *formatMenu() const { return m_formatMenu; }
    QFileDialog *savePanel() const { return m_savePanel; }

    void onFormatChanged();

private:
    QComboBox *m_formatMenu = nullptr;
    QPointer<QFileDialog> m_savePanel;
};
