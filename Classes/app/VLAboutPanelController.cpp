#include "VLAboutPanelController.h"

#include "VLStringTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString aboutStrings = QStringLiteral("VLAboutPanelStrings");
const QString aboutLicenseFileName = QStringLiteral("LicenseAgreement.pdf");

VLAboutPanelController::UrlOpener &aboutUrlOpener()
{
    static VLAboutPanelController::UrlOpener opener;
    return opener;
}

} // namespace

VLAboutPanelController::VLAboutPanelController(QWidget *parent)
    : QDialog(parent)
    , m_lblVersion(new QLabel(this))
    , m_lblInfoText(new QLabel(this))
    , m_btnLicenseAgreement(new QPushButton(this))
{
    setWindowTitle(VLStringTables::localizedString(aboutStrings, QStringLiteral("WindowTitle"))
                       .arg(QCoreApplication::applicationName()));
    auto *name = new QLabel(QCoreApplication::applicationName(), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);

    m_lblVersion->setText(versionText(QCoreApplication::applicationVersion(),
                                      qApp ? qApp->property("VLBuildVersion").toString() : QString()));
    m_lblVersion->setAlignment(Qt::AlignHCenter);
    m_lblVersion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblInfoText->setText(VLStringTables::localizedString(aboutStrings, QStringLiteral("InfoText")));
    m_lblInfoText->setAlignment(Qt::AlignHCenter);
    m_lblInfoText->setWordWrap(true);
    m_btnLicenseAgreement->setText(VLStringTables::localizedString(aboutStrings, QStringLiteral("LicenseAgreement")));
    m_btnLicenseAgreement->setAutoDefault(false);
    connect(m_btnLicenseAgreement, &QPushButton::clicked, this, [this] { onBtnLicenseAgreementClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    layout->addWidget(name);
    layout->addWidget(m_lblVersion);
    layout->addSpacing(4);
    layout->addWidget(m_lblInfoText);
    layout->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnLicenseAgreement);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_lblInfoText->setFixedWidth(320);

    setLicenseAgreementPath(installedLicenseAgreementPath());
}

VLAboutPanelController::~VLAboutPanelController() = default;

VLAboutPanelController *VLAboutPanelController::sharedController()
{
    static QPointer<VLAboutPanelController> shared;
    if (!shared)
        shared = new VLAboutPanelController;
    return shared;
}

QString VLAboutPanelController::versionText(const QString &shortVersion, const QString &build)
{
    QString text = VLStringTables::localizedString(aboutStrings, QStringLiteral("Version")) + QLatin1Char(' ')
        + shortVersion;
    if (!build.isEmpty())
        text += QStringLiteral(" (%1)").arg(build);
    return text;
}

QString VLAboutPanelController::installedLicenseAgreementPath()
{
    QStringList candidates;
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/velaro3/")
                                                                            + aboutLicenseFileName);
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   QStringLiteral("velaro3/") + aboutLicenseFileName);
    if (!located.isEmpty())
        candidates << located;
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable())
            return info.canonicalFilePath();
    }
    return QString();
}

void VLAboutPanelController::setLicenseAgreementPath(const QString &path)
{
    m_licenseAgreementPath = path;
    // Without the document there is nothing to open: say so on the button.
    m_btnLicenseAgreement->setEnabled(!path.isEmpty());
    m_btnLicenseAgreement->setToolTip(
        path.isEmpty() ? VLStringTables::localizedString(aboutStrings, QStringLiteral("LicenseAgreementMissing"))
                       : QString());
}

void VLAboutPanelController::setUrlOpener(UrlOpener opener)
{
    aboutUrlOpener() = std::move(opener);
}

bool VLAboutPanelController::openUrl(const QUrl &url)
{
    // Only local documents and web pages go to the desktop.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || !(url.isLocalFile() || scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return false;
    if (aboutUrlOpener())
        return aboutUrlOpener()(url);
    return QDesktopServices::openUrl(url);
}

bool VLAboutPanelController::onBtnLicenseAgreementClicked()
{
    if (!m_licenseAgreementPath.isEmpty() && QFileInfo(m_licenseAgreementPath).isFile()
        && openUrl(QUrl::fromLocalFile(m_licenseAgreementPath)))
        return true;
    auto *box = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                VLStringTables::localizedString(aboutStrings, QStringLiteral("LicenseAgreementFailed"))
                                    .arg(QDir::toNativeSeparators(m_licenseAgreementPath)),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
    return false;
}
