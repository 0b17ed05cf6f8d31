// Reads a keyed archive in the platform's public layout (see VLArchiveEncoder).
//
// The archive is read where it lies (VLBinaryPlistReader), without a tree of
// its values. Key names are interned once: each dictionary an object decodes
// from is indexed by key id when the object begins, so a decode of a key is a
// hash of the caller's key and one probe.
//
// The work is bounded by the archive's size, for archives made to make their
// reader work: each object decodes once (a later reference is answered from
// the decoder's table), every reference followed counts (a collection handed
// out again with all its elements), an object built counts its class's build
// cost (VLArchiveClassRegistry), and past twice the archive's size (and a
// start of 64 K) the archive is refused; collections may not expand beyond twice its size.
//
// Every read is bounds- and type-checked: damaged, truncated or hostile data
// raises VLArchiveException "VLKeyedUnarchiverBadFileFormat", already when the
// decoder is made (not a binary property list, missing "$top" or "$objects", ...)
// or when a key is decoded (a UID out of range, a value of the wrong kind, an
// unknown class, a reference cycle, objects nested too deeply).
//
// Absent keys decode as 0, false, null strings, data and dates, null objects and
// empty lists, as the platform does. Numbers convert between integer, real and
// boolean; an integer too large for the asked width raises.
//
// Objects are instantiated only through the class registry (shared() unless
// another is set), trying the names of "$classes" in order, after substitution
// (setClass). An object referred to twice decodes to the same instance. While an
// object decodes, a reference back to it answers the instance once its factory
// has returned it (so graphs with back references work as in the platform);
// a reference back to it from within its factory raises.
//
// Objects nest while they decode (an object decoding another it refers to):
// beyond maxDepth levels, or beyond the stack a thread can spare for it
// (maxNestingStackBytes, or half of the thread's stack left when that is
// less, whatever the depth), the archive is refused. A
// reference its object keeps without reading it while it decodes can be
// decoded afterwards instead (decodeObjectAfterwards), which does not nest.
//
// Subclasses (the project's unarchiver) add what their objects ask the coder for:
// the decoding objects receive the decoder and cast it to the subclass. A
// decoder of another archive layout overrides every read (the virtual
// functions), so that one initWithCoder() per class serves both layouts.
#pragma once

#include "VLArchiveException.h"
#include "VLCoding.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class VLArchiveClassRegistry;

class VLArchiveDecoder
{
public:
    static constexpr int defaultMaxDepth = 2000;
    // The stack that objects nested in objects may take while they decode:
    // half of the smallest a platform gives a thread by default (512 KB on
    // macOS), the other half left to the caller and to the innermost
    // object's own work; on a thread with less stack left, half of what is
    // left. An object decodes in some kilobytes, a chain of references that
    // fills this is no plan's.
    static constexpr std::size_t maxNestingStackBytes = 256 * 1024;

    // Raises VLArchiveException when the data is not a keyed archive.
    explicit VLArchiveDecoder(const QByteArray &data);
    virtual ~VLArchiveDecoder();
    VLArchiveDecoder(const VLArchiveDecoder &) = delete;
    VLArchiveDecoder &operator=(const VLArchiveDecoder &) = delete;

    // The object under "root"; raises when the root is a plain value.
    static VLCodingPtr unarchiveObjectWithData(const QByteArray &data);
    // Whatever is under "root": a value, or an object wrapped by VLCoding::toVariant.
    static QVariant unarchiveVariantWithData(const QByteArray &data);

    virtual bool containsValueForKey(const QString &key) const;

    virtual bool decodeBool(const QString &key);
    virtual int decodeInt(const QString &key);
    virtual qint32 decodeInt32(const QString &key);
    virtual qint64 decodeInt64(const QString &key);
    virtual qint64 decodeInteger(const QString &key);
    virtual double decodeDouble(const QString &key);
    virtual float decodeFloat(const QString &key);

    virtual QString decodeString(const QString &key);
    virtual QStringList decodeStringList(const QString &key);
    virtual QByteArray decodeData(const QString &key);
    virtual QDateTime decodeDate(const QString &key);
    virtual QVariant decodeVariant(const QString &key);

    virtual VLCodingPtr decodeObject(const QString &key);
    template<class T> std::shared_ptr<T> decodeObject(const QString &key)
    {
        return checkedCast<T>(decodeObject(key), key);
    }
    // The object under the key, for a reference that the decoding object
    // keeps but does not read while it decodes (a task's summary task): `use`
    // gets it at once when it is decoded already or is being decoded, and
    // otherwise once the outermost decoding in progress is done, in the order
    // of the calls. A chain of such references (each task naming the next
    // as its summary) so decodes one object after the other instead of each
    // inside the one before. Nothing when the key holds no object.
    virtual void decodeObjectAfterwards(const QString &key, std::function<void(const VLCodingPtr &)> use);
    template<class T>
    void decodeObjectAfterwards(const QString &key, std::function<void(const std::shared_ptr<T> &)> use)
    {
        decodeObjectAfterwards(key,
            [key, use = std::move(use)](const VLCodingPtr &object) { use(checkedCast<T>(object, key)); });
    }
    virtual std::vector<VLCodingPtr> decodeObjectList(const QString &key);
    template<class T> std::vector<std::shared_ptr<T>> decodeObjectList(const QString &key)
    {
        std::vector<std::shared_ptr<T>> result;
        for (const VLCodingPtr &object : decodeObjectList(key))
            result.push_back(checkedCast<T>(object, key));
        return result;
    }

    // Archived name `archivedName` is read as class `className` by this decoder,
    // before the registry's own substitutions.
    void setClass(const QString &className, const QString &archivedName);
    void setClassRegistry(const VLArchiveClassRegistry *registry);

    void setMaxDepth(int depth);
    int maxDepth() const;

    // Releases the archive; decoding afterwards raises.
    virtual void finishDecoding();

    // For decoding objects that find their own keys inconsistent.
    [[noreturn]] static void raiseBadFileFormat(const QString &reason);

protected:
    // For a decoder of another layout, which implements every read itself.
    VLArchiveDecoder();

    // Held while an object decodes: one level of nesting, refused (raises)
    // beyond maxDepth() levels or beyond the stack a thread can spare, as
    // this decoder refuses its own.
    class NestingScope
    {
    public:
        explicit NestingScope(VLArchiveDecoder &decoder);
        ~NestingScope();
        NestingScope(const NestingScope &) = delete;
        NestingScope &operator=(const NestingScope &) = delete;

    private:
        VLArchiveDecoder &m_decoder;
    };
    // Levels of objects decoding right now; 0 outside any object.
    int nestingDepth() const;

private:
    template<class T> static std::shared_ptr<T> checkedCast(const VLCodingPtr &object, const QString &key)
    {
        if (!object)
            return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed)
            raiseBadFileFormat(
                QStringLiteral("unexpected class %1 for key \"%2\"").arg(object->archiveClassName(), key));
        return typed;
    }

    struct Private;
    std::unique_ptr<Private> d;
};
