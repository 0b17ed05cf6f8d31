// A scripted document controller for the template and preferences tests: its
// settings and user templates folder live in a temporary folder, and it
// records what the panels ask of it.
#pragma once

#include "VLDefaults.h"
#include "VLNativeProjectFormat.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLShellServices.h"
#include "VLTemplateChooserWindowController.h"
#include "VLUserDefaults.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

class TemplateTestServices : public VLShellServices
{
public:
    TemplateTestServices()
        : m_defaults(m_dir.filePath(QStringLiteral("settings.conf")))
    {
        m_defaults.registerDefaults(VLStandardDefaults());
        QDir().mkpath(userTemplatesPath());
        VLShellServices::setShared(this);
    }
    ~TemplateTestServices() override
    {
        // No chooser of a test outlives it.
        VLTemplateChooserWindowController::closeChooser();
        if (VLTemplateChooserSheetController *sheet = VLTemplateChooserSheetController::instance())
            sheet->onCancelButtonClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        VLShellServices::setShared(nullptr);
    }

    VLUserDefaults &userDefaults() override { return m_defaults; }
    QString supportFolderPath() const override { return m_dir.path(); }
    QString userTemplatesPath() const override { return m_dir.filePath(QStringLiteral("UserTemplates")); }
    bool newDocumentWithTemplate(const QString &templateName) override
    {
        newDocumentRequests.append(templateName);
        return true;
    }
    QWidget *mainDocumentWindow() const override { return nullptr; }
    void userDefaultsDidChange() override { ++defaultsChanges; }

    QString scratchPath(const QString &name) const { return m_dir.filePath(name); }

    QStringList newDocumentRequests;
    int defaultsChanges = 0;

private:
    QTemporaryDir m_dir;
    VLUserDefaults m_defaults;
};

// A template file the project writes itself, with the preview picture given
// (none for a null image).
inline bool writeTestTemplate(const QString &path, const QImage &preview = QImage())
{
    VLPlanDocument document;
    document.presentation().setLastImageRep(preview);
    const QByteArray data = VLNativeProjectFormat::fileData(document.plan(), document.presentation());
    QFile file(path);
    return !data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}
