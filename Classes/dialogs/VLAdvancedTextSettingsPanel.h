// The advanced settings of delimited text, shared by the text import sheet
// and the export sheet: a small window-modal panel over the sheet with the
// text qualifier, the order and separator of date parts, four-digit years,
// leading zeros, the time separator and the decimal symbol. Empty fields
// show the locale's values as hints and stand for them. Also the menu of
// text encodings and the row of delimiter and encoding that both sheets
// offer.
#pragma once

#include <QtCore/QVariantMap>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;

// The row both text sheets show: the field delimiter menu with the field
// for another delimiter, then the text encoding menu (filled), each with its
// label. The sheet connects them and sets what differs (the choice shown).
struct VLTextSettingsRow {
    QHBoxLayout *layout = nullptr;
    QComboBox *delimiterMenu = nullptr;
    QLineEdit *otherDelimiter = nullptr;
    QComboBox *encodingMenu = nullptr;
};
VLTextSettingsRow VLMakeTextSettingsRow(const QString &delimiterLabel, const QStringList &delimiterTitles,
    const QString &otherDelimiterName, const QString &encodingLabel);
// The delimiter menu's choice (tab, space, semicolon, comma, other, in the
// menu's order) taken into the sheet's delimiter: a fixed one is taken at
// once; "other" offers the field for another, holding the last delimiter
// selected and focused.
void VLChooseFieldDelimiter(int item, QLineEdit *otherDelimiter, QString &delimiter);

class VLAdvancedTextSettingsPanel : public QDialog
{
public:
    // The panel of the sheet, with its buttons' titles.
    VLAdvancedTextSettingsPanel(QWidget *sheet, const QString &okTitle, const QString &cancelTitle);

    // The settings as options (VLImportExportOptions): the qualifier and
    // the separators only when typed, the date order only when it differs
    // from the locale's.
    void insertOptions(QVariantMap &options) const;
    // Every setting under its option key, and back (an absent key: empty
    // field, the locale's date order, checkboxes on).
    QVariantMap values() const;
    void setValues(const QVariantMap &values);
    // The qualifier as typed (empty: the double quote applies).
    QString qualifierText() const;

    // The locale's date order: 0 MDY, 1 DMY, 2 YMD.
    static int localeDateOrder();
    // UTF-8 first, a separator, then every encoding the platform can name,
    // titled from the import sheet's table; the item data is the number.
    static void fillEncodingMenu(QComboBox *menu);

private:
    QLineEdit *m_textQualifier = nullptr;
    QComboBox *m_dateOrder = nullptr;
    QLineEdit *m_dateDelimiter = nullptr;
    QCheckBox *m_fourDigitYear = nullptr;
    QCheckBox *m_leadingZeros = nullptr;
    QLineEdit *m_timeDelimiter = nullptr;
    QLineEdit *m_decimalSymbol = nullptr;
};
