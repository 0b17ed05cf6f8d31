// The about panel: the program's name, its version, a short information text
// and a button that opens the licence agreement that comes with the program
// in the desktop's viewer. One panel for the whole run (sharedController).
#pragma once

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QPushButton;

class VLAboutPanelController : public QDialog
{
public:
    explicit VLAboutPanelController(QWidget *parent = nullptr);
    ~VLAboutPanelController() override;

    // The one panel, made on first use.
    static VLAboutPanelController *sharedController();

    // "Version 3.0 (1234)"; without a build the parenthesis is left out.
    static QString versionText(const QString &shortVersion, const QString &build);
    // Where the licence agreement is installed beside the program ("" when
    // it is not): share/velaro3/ next to the program's folder, then the
    // data folders of the desktop.
    static QString installedLicenseAgreementPath();
    QString licenseAgreementPath() const { return m_licenseAgreementPath; }
    void setLicenseAgreementPath(const QString &path);

    // How a local document or web page is handed to the desktop; tests put
    // their own opener here. Answers whether the desktop took it.
    using UrlOpener = std::function<bool(const QUrl &)>;
    static void setUrlOpener(UrlOpener opener);
    static bool openUrl(const QUrl &url);

    QLabel *lblVersion() const { return m_lblVersion; }
    QLabel *lblInfoText() const { return m_lblInfoText; }
    QPushButton *btnLicenseAgreement() const { return m_btnLicenseAgreement; }

    // Opens the licence agreement; false (and a message) when that fails.
    bool onBtnLicenseAgreementClicked();

private:
    QLabel *m_lblVersion;
    QLabel *m_lblInfoText;
    QPushButton *m_btnLicenseAgreement;
    QString m_licenseAgreementPath;
};
