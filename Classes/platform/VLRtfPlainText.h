// The plain text of an RTF document, as a rich-text reader that ignores the
// document's attributes gives it: groups, control words and symbols, \par,
// \line and \tab, 8-bit characters (\'hh and raw high bytes) in the document's
// code page (\ansicpg, \mac, \pc, \pca; Windows-1252 when none is named),
// Unicode characters (\uN, skipping the \ucN fallback characters after them),
// and destinations that hold no text of the document (\fonttbl, \colortbl,
// \stylesheet, \info, \pict, \* ...) skipped. Nesting deeper than the reader
// keeps state for counts groups without growing, so any input ends.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

class VLRtfPlainText
{
public:
    // No value when the bytes are not an RTF document (they do not begin
    // with "{\rtf"); a document cut short gives the text read up to its end.
    static std::optional<QString> plainText(const QByteArray &rtf);
};
