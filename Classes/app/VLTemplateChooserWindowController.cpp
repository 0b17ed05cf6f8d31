#include "VLTemplateChooserWindowController.h"

#include "VLShellServices.h"
#include "VLTemplateChooserViewController.h"

#include <QtWidgets/QVBoxLayout>

namespace {

VLTemplateChooserWindowController *chooserWindowInstance = nullptr;
VLTemplateChooserSheetController *chooserSheetInstance = nullptr;

} // namespace

VLTemplateChooserDelegate::~VLTemplateChooserDelegate() = default;

// ---- Base ------------------------------------------------------------------------

VLTemplateChooserBaseController::VLTemplateChooserBaseController(QWidget *parent)
    : QDialog(parent)
    , m_viewController(new VLTemplateChooserViewController(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewController);
    setSizeGripEnabled(true);
    resize(820, 560);
}

VLTemplateChooserBaseController::~VLTemplateChooserBaseController() = default;

void VLTemplateChooserBaseController::onOkButtonClicked()
{
    done(QDialog::Accepted);
}

void VLTemplateChooserBaseController::onCancelButtonClicked()
{
    done(QDialog::Rejected);
}

// ---- Window ----------------------------------------------------------------------

VLTemplateChooserWindowController::VLTemplateChooserWindowController()
{
    setWindowModality(Qt::NonModal);
    // Closing by any road (Choose, Cancel, Escape, the close button) ends here.
    QObject::connect(this, &QDialog::finished, this, [this](int) { windowWillClose(); });
}

VLTemplateChooserWindowController::~VLTemplateChooserWindowController()
{
    if (chooserWindowInstance == this)
        chooserWindowInstance = nullptr;
}

VLTemplateChooserWindowController *VLTemplateChooserWindowController::show()
{
    if (!chooserWindowInstance)
        chooserWindowInstance = new VLTemplateChooserWindowController;
    chooserWindowInstance->showWindow();
    return chooserWindowInstance;
}

VLTemplateChooserWindowController *VLTemplateChooserWindowController::showForCustomTemplateAtPath(const QString &path)
{
    if (!chooserWindowInstance)
        chooserWindowInstance = new VLTemplateChooserWindowController;
    chooserWindowInstance->showWindowForCustomTemplateAtPath(path);
    return chooserWindowInstance;
}

VLTemplateChooserWindowController *VLTemplateChooserWindowController::instance()
{
    return chooserWindowInstance;
}

bool VLTemplateChooserWindowController::isChooserVisible()
{
    return chooserWindowInstance && chooserWindowInstance->isVisible();
}

void VLTemplateChooserWindowController::closeChooser()
{
    if (chooserWindowInstance)
        chooserWindowInstance->onCancelButtonClicked();
}

void VLTemplateChooserWindowController::showWindow()
{
    viewController()->setIsHeaderVisible(false);
    QDialog::show();
    raise();
    activateWindow();
    viewController()->initData();
}

void VLTemplateChooserWindowController::showWindowForCustomTemplateAtPath(const QString &path)
{
    viewController()->setIsHeaderVisible(false);
    QDialog::show();
    raise();
    activateWindow();
    viewController()->initDataWithCustomTemplateAtPath(path);
}

void VLTemplateChooserWindowController::windowWillClose()
{
    if (chooserWindowInstance == this)
        chooserWindowInstance = nullptr;
    deleteLater();
    // Closed at start without a pick (Escape, Cancel, the close button), the
    // chooser was all the program showed. A pick makes its plan before the
    // shell looks.
    if (VLShellServices *services = VLShellServices::shared())
        services->applicationWindowDidClose();
}

void VLTemplateChooserWindowController::onOkButtonClicked()
{
    const QString templateName = viewController()->selectedTemplate();
    done(QDialog::Accepted);
    if (VLShellServices *services = VLShellServices::shared(); services && !templateName.isEmpty())
        services->newDocumentWithTemplate(templateName);
}

void VLTemplateChooserWindowController::onCancelButtonClicked()
{
    done(QDialog::Rejected);
}

// ---- Sheet -----------------------------------------------------------------------

VLTemplateChooserSheetController::VLTemplateChooserSheetController(QWidget *window)
    : VLTemplateChooserBaseController(window)
    , m_onWindow(window)
{
    setWindowModality(Qt::WindowModal);
    QObject::connect(this, &QDialog::finished, this, [this](int result) { sheetDidEnd(result); });
}

VLTemplateChooserSheetController::~VLTemplateChooserSheetController()
{
    if (chooserSheetInstance == this)
        chooserSheetInstance = nullptr;
}

VLTemplateChooserSheetController *VLTemplateChooserSheetController::runModalSheetForWindow(
    QWidget *window, VLTemplateChooserDelegate *delegate)
{
    // One sheet at a time: a second request brings the running one forward.
    if (chooserSheetInstance) {
        chooserSheetInstance->raise();
        chooserSheetInstance->activateWindow();
        return chooserSheetInstance;
    }
    chooserSheetInstance = new VLTemplateChooserSheetController(window);
    chooserSheetInstance->setDelegate(delegate);
    // The sheet shows its header, saying what the pick is for.
    chooserSheetInstance->viewController()->setIsHeaderVisible(true);
    chooserSheetInstance->open();
    chooserSheetInstance->viewController()->initData();
    return chooserSheetInstance;
}

VLTemplateChooserSheetController *VLTemplateChooserSheetController::instance()
{
    return chooserSheetInstance;
}

QString VLTemplateChooserSheetController::selectedTemplate() const
{
    return viewController()->selectedTemplate();
}

void VLTemplateChooserSheetController::onOkButtonClicked()
{
    done(1);
}

void VLTemplateChooserSheetController::onCancelButtonClicked()
{
    done(0);
}

void VLTemplateChooserSheetController::sheetDidEnd(int returnCode)
{
    const QString templateName = selectedTemplate();
    if (chooserSheetInstance == this)
        chooserSheetInstance = nullptr;
    if (returnCode == 1 && m_delegate && !templateName.isEmpty())
        m_delegate->templateChooserDidChooseTemplate(this, templateName);
    deleteLater();
}
