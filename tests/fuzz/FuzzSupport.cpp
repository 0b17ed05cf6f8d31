#include "FuzzSupport.h"

#include "VLAssignment.h"
#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLFileFormatRegistry.h"
#include "VLFilterDescription.h"
#include "VLLink.h"
#include "VLRecurringTaskData.h"
#include "VLResource.h"
#include "VLTask.h"
#include "VLTimephasedData.h"
#include "VLWBSMask.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace VLFuzz
{

namespace
{

ApplicationMaker &fuzzApplicationMaker()
{
    static ApplicationMaker maker = nullptr;
    return maker;
}

VLResource *fuzzAddResource(VLProject &project, VLResourceKind type, const QString &name)
{
    const auto resource = VLResource::resourceWithProject(&project);
    resource->setName(name);
    resource->setType(type);
    project.addResource(resource);
    return resource.get();
}

} // namespace

void setApplicationMaker(ApplicationMaker maker)
{
    fuzzApplicationMaker() = maker;
}

void initialize()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers' warnings about damaged input would drown the fuzzer's own
    // output; a fatal message still ends the run as a crash.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            fprintf(stderr, "%s\n", qPrintable(message));
            abort();
        }
    });
    // libgsf (through GLib) warns about every damaged compound file it is
    // given, and its own checks of a damaged directory fail as criticals;
    // printing them costs more than reading many an input. Criticals of
    // GLib itself (a call of ours given what it refuses) still show, and
    // errors abort as always.
    g_log_set_default_handler(
        [](const gchar *domain, GLogLevelFlags level, const gchar *message, gpointer) {
            const bool fromGsf = domain && g_str_has_prefix(domain, "libgsf");
            if ((level & G_LOG_LEVEL_ERROR) || ((level & G_LOG_LEVEL_CRITICAL) && !fromGsf))
                fprintf(stderr, "%s: %s\n", domain ? domain : "GLib", message);
        },
        nullptr);
    // The fuzzer's own flags are not the application's.
    static int applicationArgc = 1;
    static char applicationName[] = "velaro_fuzz";
    static char *applicationArgv[] = { applicationName, nullptr };
    if (ApplicationMaker maker = fuzzApplicationMaker()) {
        maker(applicationArgc, applicationArgv);
    } else {
        static QGuiApplication application(applicationArgc, applicationArgv);
    }
    QGuiApplication::setApplicationName(QStringLiteral("Velaro3Fuzz"));
    QGuiApplication::setOrganizationName(QStringLiteral("Velaro"));

    VLCalendar::registerArchiveClasses();
    VLRecurringTaskData::registerArchiveClasses();
    VLTask::registerArchiveClasses();
    VLResource::registerArchiveClasses();
    VLAssignment::registerArchiveClasses();
    VLLink::registerArchiveClasses();
    VLTimephasedData::registerArchiveClasses();
    VLBaseline::registerArchiveClasses();
    VLWBSMask::registerArchiveClasses();
    VLFilterDescription::registerArchiveClasses();
    VLFileFormatRegistry::shared();
}

SmallPlanEntries fillSmallPlan(VLProject &project)
{
    SmallPlanEntries entries;
    const VLDateTime start = project.startDate();
    const VLTaskPtr phase = VLTask::taskWithProject(&project, QStringLiteral("Phase"), start, 480);
    project.addTask(phase, project.projectTask());
    const VLTaskPtr dig = VLTask::taskWithProject(&project, QStringLiteral("Dig"), start, 960);
    project.addTask(dig, phase.get());
    const VLTaskPtr pour = VLTask::taskWithProject(&project, QStringLiteral("Pour"), start, 480);
    project.addTask(pour, phase.get());
    entries.summary = phase.get();
    entries.first = dig.get();
    entries.second = pour.get();
    entries.worker = fuzzAddResource(project, VLResourceKind::Work, QStringLiteral("Smith"));
    entries.material = fuzzAddResource(project, VLResourceKind::Material, QStringLiteral("Concrete"));
    entries.material->setMaterialLabel(QStringLiteral("m3"));
    for (VLResource *resource : { entries.worker, entries.material }) {
        const VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(&project, entries.first, resource, 1.0);
        entries.first->addAssignment(assignment);
        resource->addAssignment(assignment);
    }
    entries.link = VLLink::linkWithProject(&project, entries.first, entries.second, VLLinkType::FinishToStart);
    project.addLink(entries.link, VLChange::None);
    project.recalcProjectWithRootTask(nullptr, true);
    if (VLUndoManager *undo = project.documentUndoManager()) {
        undo->runLoopPassEnded();
        undo->removeAllActions();
    }
    return entries;
}

QString writeRunFile(const QString &name, const QByteArray &bytes)
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        fprintf(stderr, "no temporary folder\n");
        abort();
    }
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        fprintf(stderr, "cannot write %s\n", qPrintable(path));
        abort();
    }
    return path;
}

SmallPlan::SmallPlan()
{
    static_cast<SmallPlanEntries &>(*this) = fillSmallPlan(project);
    undoManager.runLoopPassEnded();
    undoManager.removeAllActions();
}

} // namespace VLFuzz

// libFuzzer calls it once before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    VLFuzz::initialize();
    return 0;
}
