// What the application-wide parts of the shell (templates, preferences,
// news, feedback, panels) ask of the one document controller. The document
// controller implements it and registers itself for its whole life; tests
// register a scripted double.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class VLUserDefaults;

class VLShellServices
{
public:
    virtual ~VLShellServices();

    // The registered instance, or null before the document controller exists.
    static VLShellServices *shared();
    // Registers (or with null, forgets) the instance; the caller keeps it.
    static void setShared(VLShellServices *services);

    // The application's settings, with the standard defaults registered.
    virtual VLUserDefaults &userDefaults() = 0;
    // "Velaro3" in the user's application data folder, and "UserTemplates"
    // inside it; both exist once the controller is set up.
    virtual QString supportFolderPath() const = 0;
    virtual QString userTemplatesPath() const = 0;
    // Makes, shows and returns true for a new document from the named
    // template (a standard template name or a user template's name).
    virtual bool newDocumentWithTemplate(const QString &templateName) = 0;
    // The window of the document the user works in, or null.
    virtual QWidget *mainDocumentWindow() const = 0;
    // The preferences changed the update setting.
    virtual void userDefaultsDidChange() = 0;
    // A window of the application's own (not a plan's) closed, such as the
    // template chooser: a program that then shows nothing at all ends, as
    // it cannot be reached any more.
    virtual void applicationWindowDidClose() {}
};
