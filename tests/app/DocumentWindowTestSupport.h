// A document window on the tests' own plan (FixturePlan.h), with settings
// of its own in a temporary folder that the window controller reaches
// through the shell services, as it reaches the application's.
#pragma once

#include "FixturePlan.h"
#include "VLContentLayoutView.h"
#include "VLDefaults.h"
#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLError.h"
#include "VLGridView.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLProjectFiles.h"
#include "VLShellServices.h"
#include "VLTextGridCell.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QMainWindow>

#include <memory>

class WindowTestServices : public VLShellServices
{
public:
    WindowTestServices()
        : m_defaults(m_dir.filePath(QStringLiteral("settings.conf")))
    {
        m_defaults.registerDefaults(VLStandardDefaults());
        setShared(this);
    }
    ~WindowTestServices() override { setShared(nullptr); }

    VLUserDefaults &userDefaults() override { return m_defaults; }
    QString supportFolderPath() const override { return m_dir.path(); }
    QString userTemplatesPath() const override { return m_dir.path(); }
    bool newDocumentWithTemplate(const QString &) override { return false; }
    QWidget *mainDocumentWindow() const override { return nullptr; }
    void userDefaultsDidChange() override {}

private:
    QTemporaryDir m_dir;
    VLUserDefaults m_defaults;
};

// The fixture plan read into a document as an opened file is.
struct WindowTestPlan {
    VLPlanDocument document;
    bool loaded = false;

    WindowTestPlan()
    {
        VLError error;
        loaded = VLProjectFiles::loadXMLFile(document.plan(), fixturePlanXML(), &error);
    }
    VLProject &plan() { return document.plan(); }
    VLPresentation &presentation() { return VLPresentation::of(document.plan()); }
};

struct OpenWindow {
    WindowTestServices services;
    WindowTestPlan plan;
    std::unique_ptr<VLDocumentWindowController> controller;
    bool active = false;

    // Made before showing when the test sets defaults first.
    explicit OpenWindow(bool show = true)
    {
        if (show)
            open();
    }
    void open()
    {
        controller = std::make_unique<VLDocumentWindowController>(plan.document);
        controller->showWindow();
        // Shortcuts of the window answer only while it is the active one.
        active = QTest::qWaitForWindowActive(controller->window());
        plan.document.undoManager().runLoopPassEnded();
    }
    VLUserDefaults &defaults() { return services.userDefaults(); }
    // The grid of the current view; none for a view without tables.
    VLGridView *grid() const
    {
        VLContentView *view = controller->currentView();
        return view ? view->gridView() : nullptr;
    }
    QStringList gridColumns() const
    {
        QStringList identifiers;
        if (VLGridView *grid = this->grid()) {
            for (const auto &cell : grid->headerCells())
                identifiers.append(cell->identifier());
        }
        return identifiers;
    }
};
