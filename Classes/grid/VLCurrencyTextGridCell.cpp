#include "VLCurrencyTextGridCell.h"

#include "VLDocument.h"
#include "VLNumberGridFormatter.h"
#include "VLProject.h"

VLCurrencyTextGridCell::VLCurrencyTextGridCell()
{
    resetNumberFormatter();
}

VLCurrencyTextGridCell::~VLCurrencyTextGridCell()
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

QString VLCurrencyTextGridCell::className() const
{
    return QStringLiteral("VLCurrencyTextGridCell");
}

std::unique_ptr<VLTextGridCell> VLCurrencyTextGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLCurrencyTextGridCell>();
}

std::shared_ptr<VLNumberGridFormatter> VLCurrencyTextGridCell::makeNumberFormatter() const
{
    auto formatter = std::make_shared<VLNumberGridFormatter>(VLNumberGridFormatter::CurrencyStyle);
    formatter->setAllowsFloats(true);
    formatter->setDecimalSeparatorAlwaysShown(true);
    formatter->setMinimumFractionDigits(2);
    formatter->setMaximumFractionDigits(2);
    formatter->setRoundingHalfEven();
    return formatter;
}

void VLCurrencyTextGridCell::setDocument(VLDocument *document)
{
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    m_projectInfoObserver = 0;
    VLNumericTextGridCell::setDocument(document);
    takeProjectCurrencySymbol();
    if (!document)
        return;
    m_projectInfoObserver = VLNotificationCenter::defaultCenter().addObserver(VLProjectInfoDidChangeNotification,
        document, [this](const VLNotification &notification) { projectInfoDidChange(notification); }, this);
}

void VLCurrencyTextGridCell::currentLocaleDidChange()
{
    VLNumericTextGridCell::currentLocaleDidChange();
    takeProjectCurrencySymbol();
}

void VLCurrencyTextGridCell::projectInfoDidChange(const VLNotification &)
{
    takeProjectCurrencySymbol();
}

void VLCurrencyTextGridCell::takeProjectCurrencySymbol()
{
    VLProject *project = document() ? document()->project() : nullptr;
    VLNumberGridFormatter *formatter = numberFormatter();
    if (!project || !formatter)
        return;
    formatter->setCurrencySymbol(project->options().currencySymbol());
    setObjectValue(objectValue());
}
