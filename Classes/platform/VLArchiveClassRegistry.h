// The classes a keyed archive may instantiate, by their archived name. Only
// registered names are ever instantiated: an archive naming anything else is
// refused, whatever its origin (pasteboard data comes from other processes).
//
// shared() is the registry every decoder uses unless it is given its own, so a
// decoder of foreign data can be limited to a narrower set of classes.
// Substitutions map a legacy archived name onto a registered one, as the
// platform's setClass:forClassName: does.
#pragma once

#include "VLCoding.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <shared_mutex>

// Runs an action once while the program starts: a source file keeps one as a
// static object to register the archive classes it defines.
struct VLStartupAction {
    template<class Action> explicit VLStartupAction(Action action) { action(); }
};

class VLArchiveClassRegistry
{
public:
    using Factory = std::function<VLCodingPtr(VLArchiveDecoder &)>;

    VLArchiveClassRegistry();
    ~VLArchiveClassRegistry();
    VLArchiveClassRegistry(const VLArchiveClassRegistry &) = delete;
    VLArchiveClassRegistry &operator=(const VLArchiveClassRegistry &) = delete;

    static VLArchiveClassRegistry &shared();

    void registerClass(const QString &className, Factory factory);
    // A class whose objects take much work to make however little of the
    // archive they take (a view's configuration builds its formats and
    // styles): each object built counts `buildCost` against the decoder's
    // budget, which the archive's size sets, instead of 1. A real archive
    // holds such objects with about that many bytes each.
    void registerClass(const QString &className, Factory factory, quint32 buildCost);
    // 1 unless registered otherwise.
    quint32 buildCost(const QString &className) const;
    // For classes whose decoding all happens in initWithCoder().
    template<class T> void registerClass(const QString &className)
    {
        registerClass(className, [](VLArchiveDecoder &) -> VLCodingPtr { return std::make_shared<T>(); });
    }
    void unregisterClass(const QString &className);
    bool isRegistered(const QString &className) const;
    Factory factory(const QString &className) const;

    // Archived name `archivedName` is read as class `className`.
    void setClass(const QString &className, const QString &archivedName);
    // The name an archived name is read as: the substitute, else the name itself.
    QString classForClassName(const QString &archivedName) const;

private:
    mutable std::shared_mutex m_lock;
    QHash<QString, Factory> m_factories;
    QHash<QString, quint32> m_buildCosts;
    QHash<QString, QString> m_substitutes;
};
