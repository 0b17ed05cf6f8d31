// RTF notes as the MPP import reads them: any bytes must end with a text (or
// with no text when they are not RTF), never a crash or a hang.
#include "FuzzSupport.h"

#include "VLRtfPlainText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray rtf = VLFuzz::bytes(data, size);
    const std::optional<QString> text = VLRtfPlainText::plainText(rtf);
    // No construct of RTF gives more than two UTF-16 units per byte read.
    if (text && text->size() > rtf.size() * 2 + 1)
        std::abort();
    return 0;
}
