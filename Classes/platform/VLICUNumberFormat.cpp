#include "VLICUNumberFormat.h"

#include "VLICUStrings.h"
#include "VLICUDateFormat.h"

#include <mutex>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

namespace
{

UNumberFormatStyle icuStyle(VLICUNumberFormat::Style style)
{
    switch (style) {
    case VLICUNumberFormat::PercentStyle:
        return UNUM_PERCENT;
    case VLICUNumberFormat::CurrencyStyle:
        return UNUM_CURRENCY;
    case VLICUNumberFormat::DecimalStyle:
        break;
    }
    return UNUM_DECIMAL;
}

} // namespace

struct VLICUNumberFormat::Private {
    Style style = DecimalStyle;
    QString localeId;
    std::unique_ptr<icu::NumberFormat> format;
    // ICU's formatters are not safe for parallel use of one object.
    mutable std::mutex mutex;

    QString symbol(icu::DecimalFormatSymbols::ENumberFormatSymbol which) const
    {
        auto *decimal = dynamic_cast<const icu::DecimalFormat *>(format.get());
        if (!decimal)
            return QString();
        return VLFromICUString(decimal->getDecimalFormatSymbols()->getConstSymbol(which));
    }
};

VLICUNumberFormat::VLICUNumberFormat(Style style, const QString &localeId)
    : d(std::make_unique<Private>())
{
    d->style = style;
    d->localeId = localeId.isEmpty() ? VLICUDateFormat::currentLocaleId() : localeId;
    UErrorCode status = U_ZERO_ERROR;
    d->format.reset(
        icu::NumberFormat::createInstance(icu::Locale(d->localeId.toUtf8().constData()), icuStyle(style), status));
    if (U_FAILURE(status)) {
        d->format.reset();
        return;
    }
    d->format->setLenient(false);
}

VLICUNumberFormat::VLICUNumberFormat(const VLICUNumberFormat &other)
    : d(std::make_unique<Private>())
{
    *this = other;
}

VLICUNumberFormat &VLICUNumberFormat::operator=(const VLICUNumberFormat &other)
{
    if (this == &other)
        return *this;
    if (!d)
        d = std::make_unique<Private>();
    std::scoped_lock lock(d->mutex, other.d->mutex);
    d->style = other.d->style;
    d->localeId = other.d->localeId;
    d->format.reset(other.d->format ? other.d->format->clone() : nullptr);
    return *this;
}

VLICUNumberFormat::VLICUNumberFormat(VLICUNumberFormat &&other) noexcept = default;
VLICUNumberFormat &VLICUNumberFormat::operator=(VLICUNumberFormat &&other) noexcept = default;
VLICUNumberFormat::~VLICUNumberFormat() = default;

bool VLICUNumberFormat::isValid() const
{
    return d && d->format;
}

VLICUNumberFormat::Style VLICUNumberFormat::style() const
{
    return d ? d->style : DecimalStyle;
}

QString VLICUNumberFormat::localeId() const
{
    return d ? d->localeId : QString();
}

bool VLICUNumberFormat::usesGrouping() const
{
    if (!isValid())
        return false;
    std::lock_guard lock(d->mutex);
    return d->format->isGroupingUsed();
}

void VLICUNumberFormat::setUsesGrouping(bool grouping)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setGroupingUsed(grouping);
}

int VLICUNumberFormat::minimumFractionDigits() const
{
    if (!isValid())
        return 0;
    std::lock_guard lock(d->mutex);
    return d->format->getMinimumFractionDigits();
}

void VLICUNumberFormat::setMinimumFractionDigits(int digits)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setMinimumFractionDigits(digits);
}

int VLICUNumberFormat::maximumFractionDigits() const
{
    if (!isValid())
        return 0;
    std::lock_guard lock(d->mutex);
    return d->format->getMaximumFractionDigits();
}

void VLICUNumberFormat::setMaximumFractionDigits(int digits)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setMaximumFractionDigits(digits);
}

bool VLICUNumberFormat::isLenient() const
{
    if (!isValid())
        return false;
    std::lock_guard lock(d->mutex);
    return d->format->isLenient();
}

void VLICUNumberFormat::setLenient(bool lenient)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setLenient(lenient);
}

void VLICUNumberFormat::setCurrencyCode(const QString &code)
{
    if (!isValid() || code.size() != 3)
        return;
    std::lock_guard lock(d->mutex);
    UErrorCode status = U_ZERO_ERROR;
    d->format->setCurrency(reinterpret_cast<const char16_t *>(code.utf16()), status);
}

QString VLICUNumberFormat::currencyCode() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    return QString::fromUtf16(d->format->getCurrency());
}

void VLICUNumberFormat::setCurrencySymbol(const QString &symbol)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    auto *decimal = dynamic_cast<icu::DecimalFormat *>(d->format.get());
    if (!decimal)
        return;
    icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
    symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol, VLToICUString(symbol));
    decimal->setDecimalFormatSymbols(symbols);
}

void VLICUNumberFormat::setDecimalSeparatorAlwaysShown(bool shown)
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    if (auto *decimal = dynamic_cast<icu::DecimalFormat *>(d->format.get()))
        decimal->setDecimalSeparatorAlwaysShown(shown);
}

void VLICUNumberFormat::setRoundingHalfEven()
{
    if (!isValid())
        return;
    std::lock_guard lock(d->mutex);
    d->format->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
}

QString VLICUNumberFormat::format(double value) const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    icu::UnicodeString text;
    d->format->format(value, text);
    return VLFromICUString(text);
}

QString VLICUNumberFormat::format(qint64 value) const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    icu::UnicodeString text;
    d->format->format(int64_t(value), text);
    return VLFromICUString(text);
}

std::optional<double> VLICUNumberFormat::parse(const QString &text, int *consumed) const
{
    if (!isValid())
        return std::nullopt;
    int start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    int end = int(text.size());
    while (end > start && text.at(end - 1).isSpace())
        --end;
    if (start == end)
        return std::nullopt;

    std::lock_guard lock(d->mutex);
    icu::Formattable result;
    icu::ParsePosition position(start);
    d->format->parse(VLToICUString(text), result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() == start)
        return std::nullopt;
    if (consumed)
        *consumed = position.getIndex();
    else if (position.getIndex() < end)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

QString VLICUNumberFormat::decimalSeparator() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    return d->symbol(d->style == CurrencyStyle ? icu::DecimalFormatSymbols::kMonetarySeparatorSymbol
                                               : icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
}

QString VLICUNumberFormat::groupingSeparator() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    return d->symbol(d->style == CurrencyStyle ? icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol
                                               : icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
}

QString VLICUNumberFormat::currencySymbol() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    return d->symbol(icu::DecimalFormatSymbols::kCurrencySymbol);
}

QString VLICUNumberFormat::percentSymbol() const
{
    if (!isValid())
        return QString();
    std::lock_guard lock(d->mutex);
    return d->symbol(icu::DecimalFormatSymbols::kPercentSymbol);
}
