#include "VLAdvancedTextSettingsPanel.h"

#include "VLDateTexts.h"
#include "VLImportExportOptions.h"
#include "VLStringTables.h"
#include "VLTextEncoding.h"
#include "VLTextEncodingNumbers.h"
#include "VLTextImportSheetController.h"

#include <QtCore/QLocale>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace
{

QString advancedTextSettingsText(const char *key)
{
    return VLStringTables::localizedString(VLTextImportSheetStringsTable, QString::fromLatin1(key));
}

} // namespace

VLAdvancedTextSettingsPanel::VLAdvancedTextSettingsPanel(QWidget *sheet, const QString &okTitle, const QString &cancelTitle)
    : QDialog(sheet)
{
    setObjectName(QStringLiteral("advancedPanel"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(advancedTextSettingsText("AdvancedSettingsSheetTitle"));
    setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    auto *title = new QLabel(advancedTextSettingsText("AdvancedSettingsSheetTitle"));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);

    const QVariantMap formats = dateTimeFormats();
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto field = [form](const char *name, const char *labelKey, const QString &placeholder) {
        auto *edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(placeholder);
        edit->setMaxLength(8);
        form->addRow(advancedTextSettingsText(labelKey), edit);
        return edit;
    };
    m_textQualifier = field("textQualifier", "TextQualifier", advancedTextSettingsText("TextQualifierPlaceholder"));
    m_dateOrder = new QComboBox;
    m_dateOrder->setObjectName(QStringLiteral("dateOrder"));
    for (const char *order : { "MDY", "DMY", "YMD" })
        m_dateOrder->addItem(advancedTextSettingsText(order), QString::fromLatin1(order));
    form->addRow(advancedTextSettingsText("DateOrder"), m_dateOrder);
    m_dateDelimiter = field("dateDelimiter", "DateDelimiter", formats.value(VLDateSeparatorKey).toString());
    m_fourDigitYear = new QCheckBox(advancedTextSettingsText("FourDigitYear"));
    m_fourDigitYear->setObjectName(QStringLiteral("fourDigitYear"));
    form->addRow(QString(), m_fourDigitYear);
    m_leadingZeros = new QCheckBox(advancedTextSettingsText("LeadingZerosInDates"));
    m_leadingZeros->setObjectName(QStringLiteral("leadingZeros"));
    form->addRow(QString(), m_leadingZeros);
    m_timeDelimiter = field("timeDelimiter", "TimeDelimiter", formats.value(VLTimeSeparatorKey).toString());
    m_decimalSymbol = field("decimalSymbol", "DecimalSymbol", QLocale().decimalPoint());
    layout->addLayout(form);
    setValues({});

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(cancelTitle);
    cancel->setObjectName(QStringLiteral("advancedCancel"));
    cancel->setAutoDefault(false);
    auto *ok = new QPushButton(okTitle);
    ok->setObjectName(QStringLiteral("advancedOK"));
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int VLAdvancedTextSettingsPanel::localeDateOrder()
{
    return std::clamp(dateTimeFormats().value(VLDateOrderKey).toInt(), 0, 2);
}

QString VLAdvancedTextSettingsPanel::qualifierText() const
{
    return m_textQualifier->text();
}

void VLAdvancedTextSettingsPanel::insertOptions(QVariantMap &options) const
{
    const auto insertText = [&options](const QString &key, const QLineEdit *field) {
        if (!field->text().isEmpty())
            options.insert(key, field->text());
    };
    insertText(VLMappingInfoTextQualifierKey, m_textQualifier);
    if (m_dateOrder->currentIndex() != localeDateOrder())
        options.insert(VLMappingInfoDateOrderKey, m_dateOrder->currentIndex());
    insertText(VLMappingInfoDateDelimiterKey, m_dateDelimiter);
    options.insert(VLMappingInfoFourDigitYearKey, m_fourDigitYear->isChecked());
    options.insert(VLMappingInfoDateLeadingZerosKey, m_leadingZeros->isChecked());
    insertText(VLMappingInfoTimeDelimiterKey, m_timeDelimiter);
    insertText(VLMappingInfoDecimalSymbolKey, m_decimalSymbol);
}

QVariantMap VLAdvancedTextSettingsPanel::values() const
{
    return {
        { VLMappingInfoTextQualifierKey, m_textQualifier->text() },
        { VLMappingInfoDateOrderKey, m_dateOrder->currentIndex() },
        { VLMappingInfoDateDelimiterKey, m_dateDelimiter->text() },
        { VLMappingInfoFourDigitYearKey, m_fourDigitYear->isChecked() },
        { VLMappingInfoDateLeadingZerosKey, m_leadingZeros->isChecked() },
        { VLMappingInfoTimeDelimiterKey, m_timeDelimiter->text() },
        { VLMappingInfoDecimalSymbolKey, m_decimalSymbol->text() },
    };
}

void VLAdvancedTextSettingsPanel::setValues(const QVariantMap &values)
{
    m_textQualifier->setText(values.value(VLMappingInfoTextQualifierKey).toString());
    m_dateOrder->setCurrentIndex(std::clamp(values.value(VLMappingInfoDateOrderKey, localeDateOrder()).toInt(), 0, 2));
    m_dateDelimiter->setText(values.value(VLMappingInfoDateDelimiterKey).toString());
    m_fourDigitYear->setChecked(values.value(VLMappingInfoFourDigitYearKey, true).toBool());
    m_leadingZeros->setChecked(values.value(VLMappingInfoDateLeadingZerosKey, true).toBool());
    m_timeDelimiter->setText(values.value(VLMappingInfoTimeDelimiterKey).toString());
    m_decimalSymbol->setText(values.value(VLMappingInfoDecimalSymbolKey).toString());
}

void VLAdvancedTextSettingsPanel::fillEncodingMenu(QComboBox *menu)
{
    const auto title = [](quint64 number) {
        const QString name = VLTextEncoding::nameForEncodingNumber(number);
        return VLStringTables::localizedString(VLTextImportSheetStringsTable, QStringLiteral("Encoding.") + name, name);
    };
    menu->addItem(title(VLImportExportOptions::VLUTF8StringEncoding),
        QVariant::fromValue<quint64>(VLImportExportOptions::VLUTF8StringEncoding));
    menu->insertSeparator(1);
    for (const quint64 number : VLAvailableTextEncodingNumbers())
        if (const QString name = title(number); !name.isEmpty())
            menu->addItem(name, QVariant::fromValue<quint64>(number));
    menu->setCurrentIndex(0);
}

void VLChooseFieldDelimiter(int item, QLineEdit *otherDelimiter, QString &delimiter)
{
    static const QString fixed[] = { QStringLiteral("\t"), QStringLiteral(" "), QStringLiteral(";"), QStringLiteral(",") };
    constexpr int other = int(std::size(fixed));
    otherDelimiter->clear();
    otherDelimiter->setEnabled(item == other);
    if (item >= 0 && item < other) {
        delimiter = fixed[item];
    } else if (item == other) {
        otherDelimiter->setText(delimiter);
        otherDelimiter->selectAll();
        otherDelimiter->setFocus(Qt::OtherFocusReason);
    }
}

VLTextSettingsRow VLMakeTextSettingsRow(const QString &delimiterLabel, const QStringList &delimiterTitles,
    const QString &otherDelimiterName, const QString &encodingLabel)
{
    VLTextSettingsRow row;
    row.layout = new QHBoxLayout;
    auto *delimiterTitle = new QLabel(delimiterLabel);
    row.delimiterMenu = new QComboBox;
    row.delimiterMenu->setObjectName(QStringLiteral("fieldDelimiter"));
    row.delimiterMenu->addItems(delimiterTitles);
    delimiterTitle->setBuddy(row.delimiterMenu);
    row.otherDelimiter = new QLineEdit;
    row.otherDelimiter->setObjectName(QStringLiteral("otherDelimiter"));
    row.otherDelimiter->setAccessibleName(otherDelimiterName);
    row.otherDelimiter->setMaxLength(8);
    auto *encodingTitle = new QLabel(encodingLabel);
    row.encodingMenu = new QComboBox;
    row.encodingMenu->setObjectName(QStringLiteral("fileEncoding"));
    encodingTitle->setBuddy(row.encodingMenu);
    VLAdvancedTextSettingsPanel::fillEncodingMenu(row.encodingMenu);
    row.layout->addWidget(delimiterTitle);
    row.layout->addWidget(row.delimiterMenu);
    row.layout->addWidget(row.otherDelimiter);
    row.layout->addSpacing(16);
    row.layout->addWidget(encodingTitle);
    row.layout->addWidget(row.encodingMenu, 1);
    return row;
}
