// Notes the first frame of a window that shows the plan: a paint once the
// document has read and recalculated it (the window paints its progress
// before that). The document benchmarks install it on the window.
#pragma once

#include "MSProjectXMLBench.h"
#include "VLDocumentController.h"
#include "VLProjectDocument.h"
#include "VLUserDefaults.h"

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTemporaryDir>

class DocumentFirstPaint : public QObject
{
public:
    bool painted = false;
    VLProjectDocument *document = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) && document
            && document->didFinishLoading())
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// A document controller of the benchmark's own, its settings and support
// folder in a scratch folder that goes with it.
struct DocumentBenchShell {
    QTemporaryDir scratch;
    VLUserDefaults defaults;
    VLDocumentController controller;

    explicit DocumentBenchShell(const QString &name)
        : scratch(benchScratchDirectory() + QStringLiteral("/%1-XXXXXX").arg(name))
        , defaults(scratch.filePath(QStringLiteral("settings.conf")))
        , controller(setupIn(scratch, defaults))
    {
    }

private:
    static VLDocumentController::Setup setupIn(const QTemporaryDir &scratch, VLUserDefaults &defaults)
    {
        VLDocumentController::Setup setup;
        setup.userDefaults = &defaults;
        setup.supportFolderPath = scratch.filePath(QStringLiteral("support"));
        return setup;
    }
};
