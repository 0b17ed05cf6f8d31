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

#include <QtGui/QGuiApplication>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace VLFuzz
{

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
    static QGuiApplication application(applicationArgc, applicationArgv);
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

SmallPlan::SmallPlan()
{
    const VLDateTime start = project.startDate();
    const VLTaskPtr phase = VLTask::taskWithProject(&project, QStringLiteral("Phase"), start, 480);
    project.addTask(phase, project.projectTask());
    const VLTaskPtr dig = VLTask::taskWithProject(&project, QStringLiteral("Dig"), start, 960);
    project.addTask(dig, phase.get());
    const VLTaskPtr pour = VLTask::taskWithProject(&project, QStringLiteral("Pour"), start, 480);
    project.addTask(pour, phase.get());
    summary = phase.get();
    first = dig.get();
    second = pour.get();
    worker = addResource(VLResourceKind::Work, QStringLiteral("Smith"));
    material = addResource(VLResourceKind::Material, QStringLiteral("Concrete"));
    material->setMaterialLabel(QStringLiteral("m3"));
    for (VLResource *resource : { worker, material }) {
        const VLAssignmentPtr assignment = VLAssignment::assignmentWithProject(&project, first, resource, 1.0);
        first->addAssignment(assignment);
        resource->addAssignment(assignment);
    }
    link = VLLink::linkWithProject(&project, first, second, VLLinkType::FinishToStart);
    project.addLink(link, VLChange::None);
    project.recalcProjectWithRootTask(nullptr, true);
    undoManager.runLoopPassEnded();
    undoManager.removeAllActions();
}

VLResource *SmallPlan::addResource(VLResourceKind type, const QString &name)
{
    const auto resource = VLResource::resourceWithProject(&project);
    resource->setName(name);
    resource->setType(type);
    project.addResource(resource);
    return resource.get();
}

} // namespace VLFuzz

// libFuzzer calls it once before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    VLFuzz::initialize();
    return 0;
}
