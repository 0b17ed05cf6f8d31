// What an object needs to travel through a keyed archive.
//
// Writing: the archiver asks for the class name and the class chain (written as
// "$classname" and "$classes", so that a reader lacking the class can fall back
// on a superclass it knows) and lets the object encode its keys.
//
// Reading happens in two steps so that object graphs with back references come
// out right: the factory registered for the class name makes the instance (it may
// already read keys, e.g. to take the project from the decoder), then the decoder
// calls initWithCoder(). A reference to the object met while initWithCoder() runs
// answers the instance itself; one met while the factory still runs cannot be
// answered and raises "VLKeyedUnarchiverBadFileFormat".
#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

class VLArchiveEncoder;
class VLArchiveDecoder;
class VLCoding;

using VLCodingPtr = std::shared_ptr<VLCoding>;

class VLCoding
{
public:
    virtual ~VLCoding();

    virtual QString archiveClassName() const = 0;
    // The class name first, then the superclasses up to the root. The default is
    // the class name followed by "NSObject", as the layout's own classes write it.
    virtual QStringList archiveClassHierarchy() const;

    virtual void encodeWithCoder(VLArchiveEncoder &coder) const = 0;
    // Second decoding step, after the factory made the instance. Does nothing by
    // default, for classes whose factory decodes everything.
    virtual void initWithCoder(VLArchiveDecoder &coder);

    // Objects inside value collections (dictionaries of objects, lists mixing
    // objects and values) travel as a QVariant holding a VLCodingPtr.
    static QVariant toVariant(const VLCodingPtr &object);
    static VLCodingPtr fromVariant(const QVariant &value);
    template<class T> static std::shared_ptr<T> fromVariant(const QVariant &value)
    {
        return std::dynamic_pointer_cast<T>(fromVariant(value));
    }
    static bool holdsObject(const QVariant &value);
};

Q_DECLARE_METATYPE(VLCodingPtr)
