// Precompiled header of the library layers: the Qt and standard headers that
// nearly every translation unit pulls in anyway.
#pragma once
#ifdef __cplusplus
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QList>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#endif
