// The template chooser's two frames. As a window (opened when a new plan is
// made) the pick makes a new document through the document controller; as a
// window-modal sheet on the preferences the pick goes to a delegate and
// becomes the default template. At most one of each exists at a time.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QDialog>

class VLTemplateChooserSheetController;
class VLTemplateChooserViewController;

class VLTemplateChooserDelegate
{
public:
    virtual ~VLTemplateChooserDelegate();
    virtual void templateChooserDidChooseTemplate(VLTemplateChooserSheetController *chooser, const QString &templateName) = 0;
};

class VLTemplateChooserBaseController : public QDialog
{
public:
    explicit VLTemplateChooserBaseController(QWidget *parent = nullptr);
    ~VLTemplateChooserBaseController() override;

    VLTemplateChooserViewController *viewController() const { return m_viewController; }
    // Both end the chooser; the subclasses say with what.
    virtual void onOkButtonClicked();
    virtual void onCancelButtonClicked();

private:
    VLTemplateChooserViewController *m_viewController;
};

class VLTemplateChooserWindowController : public VLTemplateChooserBaseController
{
public:
    // Makes the one chooser window when there is none, fills it and shows it.
    static VLTemplateChooserWindowController *show();
    // The same, opened on the user template at path with its caption in editing.
    static VLTemplateChooserWindowController *showForCustomTemplateAtPath(const QString &path);
    // The window of the moment, or null.
    static VLTemplateChooserWindowController *instance();
    static bool isChooserVisible();
    static void closeChooser();

    void showWindow();
    void showWindowForCustomTemplateAtPath(const QString &path);
    // Closes the window and asks the document controller for a new document
    // from the chosen template.
    void onOkButtonClicked() override;
    void onCancelButtonClicked() override;

private:
    VLTemplateChooserWindowController();
    ~VLTemplateChooserWindowController() override;
    void windowWillClose();
};

class VLTemplateChooserSheetController : public VLTemplateChooserBaseController
{
public:
    // Runs the chooser as a window-modal sheet on window. When it ends with
    // Choose, the delegate gets the chosen name; the sheet then goes away.
    static VLTemplateChooserSheetController *runModalSheetForWindow(QWidget *window, VLTemplateChooserDelegate *delegate);
    // The running sheet, or null.
    static VLTemplateChooserSheetController *instance();

    QString selectedTemplate() const;
    QWidget *onWindow() const { return m_onWindow; }
    void setOnWindow(QWidget *window) { m_onWindow = window; }
    VLTemplateChooserDelegate *delegate() const { return m_delegate; }
    void setDelegate(VLTemplateChooserDelegate *delegate) { m_delegate = delegate; }

    void onOkButtonClicked() override;
    void onCancelButtonClicked() override;

private:
    explicit VLTemplateChooserSheetController(QWidget *window);
    ~VLTemplateChooserSheetController() override;
    void sheetDidEnd(int returnCode);

    QPointer<QWidget> m_onWindow;
    VLTemplateChooserDelegate *m_delegate = nullptr;
};
