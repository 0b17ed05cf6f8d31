// Times of day typed part by part (the time pickers).
#pragma once

#include "VLDatePartFormatter.h"

class VLTimeFormatter : public VLDatePartFormatter
{
public:
    // The formats dictionary's VLTimeFormatStringKey pattern.
    VLTimeFormatter();
    explicit VLTimeFormatter(const QString &pattern);

    // Rebuilds the formatter for another locale (an ICU id such as "de_DE").
    void setLocale(const QString &localeId);
};
