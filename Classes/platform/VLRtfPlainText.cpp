#include "VLRtfPlainText.h"

#include "VLTextEncoding.h"

#include <QtCore/QByteArrayView>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace
{

// Deeper groups than this share the state of the deepest kept one.
constexpr int RtfMaxKeptDepth = 128;
// Longer control words and parameters are not RTF; they are cut here.
constexpr int RtfMaxWordLength = 32;
constexpr int RtfMaxParameterDigits = 10;

struct RtfGroupState {
    bool skipping = false; // inside a destination whose text is not shown
    int unicodeSkip = 1; // \ucN: fallback characters after \uN
};

// Destinations whose contents are not part of the document's text.
bool rtfIsSkippedDestination(QByteArrayView word)
{
    static constexpr std::array<const char *, 36> skipped = { "fonttbl", "colortbl", "stylesheet", "info",
        "pict", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
        "object", "objdata", "fldinst", "xe", "tc", "txe", "themedata", "colorschememapping", "latentstyles",
        "datastore", "listtable", "listoverridetable", "rsidtbl", "generator", "filetbl", "revtbl", "bkmkstart",
        "bkmkend", "annotation", "atnid", "atnauthor", "private" };
    for (const char *name : skipped) {
        if (word == QByteArrayView(name))
            return true;
    }
    return false;
}

// The text a control word stands for, when it stands for one.
const char16_t *rtfWordText(QByteArrayView word)
{
    struct Entry {
        const char *word;
        const char16_t *text;
    };
    static constexpr std::array<Entry, 17> entries = { {
        { "par", u"\n" },
        { "line", u"\n" },
        { "sect", u"\n" },
        { "page", u"\n" },
        { "row", u"\n" },
        { "tab", u"\t" },
        { "cell", u"\t" },
        { "emdash", u"\u2014" },
        { "endash", u"\u2013" },
        { "emspace", u"\u2003" },
        { "enspace", u"\u2002" },
        { "qmspace", u"\u2005" },
        { "bullet", u"\u2022" },
        { "lquote", u"\u2018" },
        { "rquote", u"\u2019" },
        { "ldblquote", u"\u201C" },
        { "rdblquote", u"\u201D" },
    } };
    for (const Entry &entry : entries) {
        if (word == QByteArrayView(entry.word))
            return entry.text;
    }
    return nullptr;
}

class RtfPlainTextReader
{
public:
    explicit RtfPlainTextReader(const QByteArray &rtf)
        : m_data(rtf)
    {
    }

    QString read()
    {
        m_states.reserve(16);
        const qsizetype size = m_data.size();
        while (m_pos < size) {
            const char c = m_data[m_pos++];
            if (c == '{') {
                openGroup();
            } else if (c == '}') {
                if (!closeGroup())
                    break; // the document's own group ended
            } else if (c == '\\') {
                readControl();
            } else if (c == '\r' || c == '\n' || c == '\0') {
                continue;
            } else {
                textByte(c);
            }
        }
        flushBytes();
        return m_text;
    }

private:
    RtfGroupState &state() { return m_states.back(); }

    bool skipping() { return state().skipping || m_extraSkipDepth > 0; }

    // Groups past the kept depth remember only where a skipped destination
    // began, so that its end is found again.
    void startSkipping()
    {
        if (m_extraDepth == 0)
            state().skipping = true;
        else if (!skipping())
            m_extraSkipDepth = m_extraDepth;
    }

    void openGroup()
    {
        if (m_states.empty()) {
            m_states.push_back({});
            return;
        }
        if (int(m_states.size()) >= RtfMaxKeptDepth) {
            ++m_extraDepth;
            return;
        }
        flushBytes();
        RtfGroupState inner = state();
        m_states.push_back(inner);
        m_destinationPossible = true;
    }

    bool closeGroup()
    {
        m_pendingSkip = 0;
        if (m_extraDepth > 0) {
            if (m_extraSkipDepth == m_extraDepth)
                m_extraSkipDepth = 0;
            --m_extraDepth;
            return true;
        }
        flushBytes();
        if (m_states.size() <= 1)
            return false;
        m_states.pop_back();
        m_destinationPossible = false;
        return true;
    }

    // A fallback character after \uN is dropped instead of shown.
    bool consumeFallback()
    {
        if (m_pendingSkip <= 0)
            return false;
        --m_pendingSkip;
        return true;
    }

    void textByte(char c)
    {
        m_destinationPossible = false;
        if (consumeFallback() || skipping())
            return;
        if (static_cast<unsigned char>(c) < 0x80) {
            flushBytes();
            m_text.append(QChar::fromLatin1(c));
        } else {
            m_bytes.append(c);
        }
    }

    void appendText(const char16_t *text)
    {
        if (skipping())
            return;
        flushBytes();
        m_text.append(QString::fromUtf16(text));
    }

    void appendChar(char16_t c)
    {
        if (skipping())
            return;
        flushBytes();
        m_text.append(QChar(c));
    }

    // 8-bit characters are decoded together, so that the two bytes of a
    // double-byte code page's character stay one.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const std::optional<QString> decoded
            = VLTextEncoding::decode(m_bytes, m_encoding, VLTextEncoding::Errors::Substitute);
        m_text.append(decoded ? *decoded : QString::fromLatin1(m_bytes));
        m_bytes.clear();
    }

    void readControl()
    {
        const qsizetype size = m_data.size();
        if (m_pos >= size)
            return;
        const char c = m_data[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < size && std::isalpha(static_cast<unsigned char>(m_data[m_pos]))
            && m_pos - wordStart < RtfMaxWordLength)
            ++m_pos;
        const QByteArrayView word(m_data.constData() + wordStart, m_pos - wordStart);
        bool hasParameter = false;
        bool negative = false;
        qint64 parameter = 0;
        if (m_pos < size && m_data[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < size && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
            if (digits < RtfMaxParameterDigits)
                parameter = parameter * 10 + (m_data[m_pos] - '0');
            ++digits;
            ++m_pos;
        }
        hasParameter = digits > 0;
        if (negative)
            parameter = -parameter;
        // One space ends the word and belongs to it.
        if (m_pos < size && m_data[m_pos] == ' ')
            ++m_pos;
        controlWord(word, hasParameter, parameter);
    }

    void controlSymbol(char c)
    {
        if (c == '*') {
            if (m_destinationPossible)
                startSkipping();
            return;
        }
        m_destinationPossible = false;
        if (c == '\'') {
            hexCharacter();
            return;
        }
        if (consumeFallback())
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            textByteLiteral(c);
            break;
        case '~':
            appendChar(u'\u00A0');
            break;
        case '_':
            appendChar(u'\u2011');
            break;
        case '\r':
        case '\n':
            appendChar(u'\n');
            break;
        case '\t':
            appendChar(u'\t');
            break;
        default:
            break; // \- optional hyphen, \: index entry, \| formula: no text
        }
    }

    void textByteLiteral(char c)
    {
        if (skipping())
            return;
        flushBytes();
        m_text.append(QChar::fromLatin1(c));
    }

    void hexCharacter()
    {
        const qsizetype size = m_data.size();
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < size) {
            const int digit = QChar::fromLatin1(m_data[m_pos]).isDigit() ? m_data[m_pos] - '0'
                : (m_data[m_pos] >= 'a' && m_data[m_pos] <= 'f') ? m_data[m_pos] - 'a' + 10
                : (m_data[m_pos] >= 'A' && m_data[m_pos] <= 'F') ? m_data[m_pos] - 'A' + 10
                                                                 : -1;
            if (digit < 0)
                break;
            value = value * 16 + digit;
            ++digits;
            ++m_pos;
        }
        if (digits == 0 || consumeFallback() || skipping())
            return;
        m_bytes.append(char(value));
    }

    void setCodePage(qint64 codePage)
    {
        flushBytes();
        switch (codePage) {
        case 10000:
            m_encoding = QStringLiteral("macintosh");
            break;
        case 65001:
            m_encoding = QStringLiteral("UTF-8");
            break;
        default: {
            const QString windowsName = QStringLiteral("windows-%1").arg(codePage);
            const QString ibmName = QStringLiteral("ibm-%1").arg(codePage);
            if (VLTextEncoding::isAvailable(windowsName))
                m_encoding = windowsName;
            else if (VLTextEncoding::isAvailable(ibmName))
                m_encoding = ibmName;
            break;
        }
        }
    }

    void controlWord(QByteArrayView word, bool hasParameter, qint64 parameter)
    {
        const bool destinationStart = m_destinationPossible;
        m_destinationPossible = false;
        if (destinationStart && rtfIsSkippedDestination(word)) {
            startSkipping();
            return;
        }
        if (word == "u") {
            if (!hasParameter)
                return;
            // A signed 16-bit value; negative numbers stand for the upper half.
            if (!skipping() && !consumeFallback()) {
                const qint64 unit = parameter < 0 ? parameter + 65536 : parameter;
                if (unit >= 0 && unit <= 0xFFFF)
                    appendChar(char16_t(unit));
            }
            m_pendingSkip = state().unicodeSkip;
            return;
        }
        if (word == "uc") {
            // Past the kept depth the count of the deepest kept group stays.
            if (hasParameter && parameter >= 0 && parameter <= 16 && m_extraDepth == 0)
                state().unicodeSkip = int(parameter);
            return;
        }
        if (word == "ansicpg") {
            if (hasParameter)
                setCodePage(parameter);
            return;
        }
        if (word == "mac") {
            setCodePage(10000);
            return;
        }
        if (word == "pc") {
            setCodePage(437);
            return;
        }
        if (word == "pca") {
            setCodePage(850);
            return;
        }
        if (word == "bin") {
            // Binary data of the given length follows; it is never text.
            const qint64 remaining = m_data.size() - m_pos;
            m_pos += hasParameter && parameter > 0 ? std::min(parameter, remaining) : 0;
            return;
        }
        if (const char16_t *text = rtfWordText(word)) {
            if (!consumeFallback())
                appendText(text);
            return;
        }
        // Any other control word counts as one fallback character.
        consumeFallback();
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
    std::vector<RtfGroupState> m_states;
    int m_extraDepth = 0;
    int m_extraSkipDepth = 0;
    bool m_destinationPossible = false;
    int m_pendingSkip = 0;
    QString m_encoding = QStringLiteral("windows-1252");
    QByteArray m_bytes;
    QString m_text;
};

} // namespace

std::optional<QString> VLRtfPlainText::plainText(const QByteArray &rtf)
{
    qsizetype start = 0;
    while (start < rtf.size() && QChar::isSpace(uchar(rtf[start])))
        ++start;
    if (!QByteArrayView(rtf).sliced(start).startsWith("{\\rtf"))
        return std::nullopt;
    return RtfPlainTextReader(start == 0 ? rtf : rtf.sliced(start)).read();
}
