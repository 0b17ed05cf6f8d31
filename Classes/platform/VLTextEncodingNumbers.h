// The encoding numbers that VLTextEncoding::nameForEncodingNumber() knows
// and whose encoding can be used, in the order a menu of encodings lists
// them (the text import sheet's encoding menu).
#pragma once

#include <QtCore/QList>

QList<quint64> VLAvailableTextEncodingNumbers();
