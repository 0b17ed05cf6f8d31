// A table that takes pasted or dropped tab-separated text (the task,
// resource and assignment tables): after the text import sheet the text goes
// to it with the sheet's options, IsPaste among them, and the table loads
// each line into its rows. The template grid takes no paste.
#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantMap>

class VLTabularPasteTarget
{
public:
    virtual ~VLTabularPasteTarget() = default;
    virtual void peformPasteOfTabularData(const QString &text, const QVariantMap &options) = 0;
};
