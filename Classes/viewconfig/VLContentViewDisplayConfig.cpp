#include "VLContentViewDisplayConfig.h"
#include "VLDocument.h"

#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLCommons.h"
#include "VLDrawingExtensions.h"
#include "VLFilterDescription.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPrintInfo.h"
#include "VLProject.h"
#include "VLTextAttributes.h"
#include "VLUndoManager.h"
#include "VLUserDefaults.h"
#include "VLUpdateScope.h"

#include <cmath>

namespace
{

// The zoom level new views start with when the user chose none (150 %).
constexpr qint64 defaultZoomLevel = 4;

double initialScaleFactor()
{
    const QVariant level = VLUserDefaults::standardUserDefaults().objectForKey(VLDefaultsDefaultZoomLevelKey);
    bool ok = false;
    const qint64 value = level.toLongLong(&ok);
    return scaleFactorForZoomLevel(quint64(ok ? value : defaultZoomLevel));
}

QColor defaultGridColor()
{
    return QColor::fromRgbF(0, 0, 0, 0.1);
}

QColor defaultTodayColor()
{
    return QColor::fromRgbF(0, 153 / 255.0, 1 / 255.0, 1.0);
}

QColor defaultWorkfreeColor()
{
    return QColor::fromRgbF(0.5, 0.5, 0.5, 0.15);
}

QColor defaultProjectRangeColor()
{
    return QColor::fromRgbF(1 / 3.0, 1 / 3.0, 1 / 3.0, 1.0);
}

QString decodedString(VLArchiveDecoder &coder, const QString &key)
{
    return VLArchiveReading::string(coder, key).value_or(QString());
}

// A number under the key; none for a missing key or a value of another kind.
std::optional<double> decodedNumber(VLArchiveDecoder &coder, const QString &key)
{
    const QVariant value = coder.decodeVariant(key);
    if (!VLArchiveReading::holdsNumberOrFlag(value))
        return std::nullopt;
    return value.toDouble();
}

bool decodedFlag(VLArchiveDecoder &coder, const QString &key)
{
    return decodedNumber(coder, key).value_or(0) != 0;
}

} // namespace

VLContentViewDisplayConfig::VLContentViewDisplayConfig(const QString &name, VLProject *project)
    : m_project(project)
{
    VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    m_name = name;
    m_standardViewName = name;
    m_scaleFactor = initialScaleFactor();
    m_backgroundColor = Qt::white;
    m_gridColor = defaultGridColor();
    m_todayColor = defaultTodayColor();
    m_workfreeColor = defaultWorkfreeColor();
    m_projectRangeColor = defaultProjectRangeColor();
    m_attentionColor = VLRedColor();
    quiet.restore();
    updateClippingGradient();
}

VLContentViewDisplayConfig::~VLContentViewDisplayConfig() = default;

VLProject *VLContentViewDisplayConfig::projectOfDecoder(VLArchiveDecoder &coder)
{
    auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder);
    return unarchiver ? VLProject::fromPlan(unarchiver->plan()) : nullptr;
}

VLDocument *VLContentViewDisplayConfig::document() const
{
    return m_project ? m_project->document() : nullptr;
}

// ---- Undo and notifications ----

void VLContentViewDisplayConfig::registerUndoStep(std::function<void()> step, const QString &actionKey)
{
    // Everything the configuration asks of the project goes through the
    // document: while a file is being built into a project without one,
    // nothing is recorded.
    VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr;
    if (!m_registerUndo || !undoManager)
        return;
    undoManager->registerUndo(this, guardedUndoStep(std::move(step)));
    if (!actionKey.isEmpty())
        undoManager->setActionName(VLLocalizedString(VLUndoActionStringTable, actionKey));
}

void VLContentViewDisplayConfig::registerInverseStep(std::function<void()> step)
{
    if (VLUndoManager *undoManager = m_project ? m_project->documentUndoManager() : nullptr)
        undoManager->registerUndo(this, guardedUndoStep(std::move(step)));
}

QVariant VLContentViewDisplayConfig::selfVariant() const
{
    return QVariant::fromValue(const_cast<VLContentViewDisplayConfig *>(this));
}

void VLContentViewDisplayConfig::postNotification(const QString &name, const QVariantMap &userInfo) const
{
    VLNotificationCenter::defaultCenter().postNotification(name, document(), userInfo);
}

void VLContentViewDisplayConfig::postDisplayConfigDidChange() const
{
    postNotification(VLDisplayConfigDidChangedNotification, { { VLDisplayConfigKey, selfVariant() } });
}

void VLContentViewDisplayConfig::postCurrentFilterDidChange()
{
    postNotification(VLCurrentFilterDidChangeNotification, { { VLDisplayConfigKey, selfVariant() } });
}

// ---- Colours ----

void VLContentViewDisplayConfig::setBackgroundColor(const QColor &color)
{
    // A colour passed in is always a new object to the view: setting an
    // equal one still records a step, so that the user sees it happen.
    const QColor former = m_backgroundColor;
    registerUndoStep([this, former]() { setBackgroundColor(former); },
        QStringLiteral("VLUndoActionSetDocumentBackgroundColor"));
    m_backgroundColor = color;
    updateClippingGradient();
    if (m_notify)
        postDisplayConfigDidChange();
}

void VLContentViewDisplayConfig::setGridColor(const QColor &color)
{
    changeValue(&VLContentViewDisplayConfig::m_gridColor, color, &VLContentViewDisplayConfig::setGridColor,
        QStringLiteral("VLUndoActionSetGridColor"));
}

void VLContentViewDisplayConfig::setTodayColor(const QColor &color)
{
    changeValue(&VLContentViewDisplayConfig::m_todayColor, color, &VLContentViewDisplayConfig::setTodayColor,
        QStringLiteral("VLUndoActionSetTodayColor"));
}

void VLContentViewDisplayConfig::setWorkfreeColor(const QColor &color)
{
    changeValue(&VLContentViewDisplayConfig::m_workfreeColor, color, &VLContentViewDisplayConfig::setWorkfreeColor,
        QStringLiteral("VLUndoActionSetWorkfreeColor"));
}

void VLContentViewDisplayConfig::setAttentionColor(const QColor &color)
{
    changeValue(&VLContentViewDisplayConfig::m_attentionColor, color,
        &VLContentViewDisplayConfig::setAttentionColor, QStringLiteral("VLUndoActionSetAttentionColor"));
}

void VLContentViewDisplayConfig::updateClippingGradient()
{
    // A translucent background is seen over white.
    m_effectiveBackgroundColor
        = m_backgroundColor.isValid() ? compositedColor(Qt::white, m_backgroundColor) : QColor(Qt::white);
    m_backgroundOverlayColor = overlayColor(m_effectiveBackgroundColor);
    QColor clear = m_effectiveBackgroundColor;
    clear.setAlphaF(0.0);
    m_clippingGradient = { clear, m_backgroundOverlayColor };
}

// ---- Switches and scale ----

void VLContentViewDisplayConfig::setShowsProjectSummary(bool shows)
{
    if (shows == m_showsProjectSummary)
        return;
    registerUndoStep(
        [this, shows]() { setShowsProjectSummary(!shows); }, QStringLiteral("VLUndoActionToggleProjectSummary"));
    m_showsProjectSummary = shows;
    if (!document())
        return;
    m_project->applyTaskFilter();
    if (m_notify)
        postCurrentFilterDidChange();
}

void VLContentViewDisplayConfig::setShowsDatesWithTime(bool shows)
{
    changeValue(&VLContentViewDisplayConfig::m_showsDatesWithTime, shows,
        &VLContentViewDisplayConfig::setShowsDatesWithTime, QStringLiteral("VLUndoActionToggleShowsDatesWithTime"));
}

void VLContentViewDisplayConfig::setIndicateCriticalTasks(bool indicate)
{
    changeValue(&VLContentViewDisplayConfig::m_indicateCriticalTasks, indicate,
        &VLContentViewDisplayConfig::setIndicateCriticalTasks, QStringLiteral("VLUndoActionToggleIndicateCriticalTasks"));
}

void VLContentViewDisplayConfig::setIndicateOverallocatedEntries(bool indicate)
{
    changeValue(&VLContentViewDisplayConfig::m_indicateOverallocatedEntries, indicate,
        &VLContentViewDisplayConfig::setIndicateOverallocatedEntries,
        QStringLiteral("VLUndoActionToggleIndicateOverallocatedEntries"));
}

void VLContentViewDisplayConfig::setScaleFactor(double factor)
{
    // A view cannot be drawn at no size, at a negative one or at NaN.
    if (!std::isfinite(factor) || factor <= 0)
        return;
    if (factor == m_scaleFactor)
        return;
    // A zoom is how the plan is looked at, as the shown view and table are:
    // stored with the plan, but no edit to undo or to ask about on closing.
    m_scaleFactor = factor;
    viewStateDidChange();
}

void VLContentViewDisplayConfig::setSplitterPos(quint64 position)
{
    if (double(position) != m_splitterPos)
        m_splitterPos = double(position);
}

// ---- Table, filter and order ----

void VLContentViewDisplayConfig::viewStateDidChange()
{
    if (VLDocument *shown = document()) {
        if (m_registerUndo && shown->hasFileURL())
            shown->updateChangeCount(VLDocumentChangeType::Discardable);
        shown->invalidateRestorableState();
    }
    if (m_notify)
        postDisplayConfigDidChange();
}

void VLContentViewDisplayConfig::setCurrentTableName(const QString &name)
{
    if (name == m_currentTableName)
        return;
    m_currentTableName = name;
    viewStateDidChange();
}

void VLContentViewDisplayConfig::setCurrentFilterName(const QString &name)
{
    const QString former = m_currentFilterName;
    registerUndoStep(
        [this, former]() { _setCurrentFilterName(former); }, QStringLiteral("VLUndoActionChangeCurrentFilter"));
    m_currentFilterName = name;
    if (m_notify && document()) {
        m_project->currentFilterDidChange();
        postCurrentFilterDidChange();
    }
}

void VLContentViewDisplayConfig::_setCurrentFilterName(const QString &name)
{
    const QString current = m_currentFilterName;
    registerInverseStep([this, current]() { _setCurrentFilterName(current); });
    m_currentFilterName = name;
    if (document()) {
        m_project->currentFilterDidChange();
        postCurrentFilterDidChange();
    }
}

void VLContentViewDisplayConfig::setOrderByColumnNames(const QStringList &order)
{
    m_orderByColumnNames = order;
    if (!document())
        return;
    if (filterType() == VLFilterDescription::TaskFilter)
        m_project->taskOrderDidChange();
    else if (filterType() == VLFilterDescription::ResourceFilter)
        m_project->resourceOrderDidChange();
}

// ---- Print settings ----

namespace
{

std::shared_ptr<VLPrintInfo> copyOf(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    return printInfo ? printInfo->copy() : nullptr;
}

} // namespace

void VLContentViewDisplayConfig::setPrintInfo(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    const std::shared_ptr<VLPrintInfo> former = copyOf(m_printInfo);
    registerUndoStep(
        [this, former]() { _undoPrintInfoChange(former); }, QStringLiteral("VLUndoActionProjectPrintInfoChange"));
    m_printInfo = copyOf(printInfo);
}

void VLContentViewDisplayConfig::_undoPrintInfoChange(const std::shared_ptr<VLPrintInfo> &printInfo)
{
    const std::shared_ptr<VLPrintInfo> current = copyOf(m_printInfo);
    registerInverseStep([this, current]() { _undoPrintInfoChange(current); });
    m_printInfo = printInfo;
}

// ---- Names ----

QString VLContentViewDisplayConfig::localizedName() const
{
    if (m_isCustomView)
        return m_name;
    return VLLocalizedString(VLViewsStringTable, m_name, m_name);
}

QString VLContentViewDisplayConfig::localizedNameForTableWithName(const QString &table) const
{
    return VLLocalizedString(VLViewsStringTable, table, table);
}

// ---- Archive ----

void VLContentViewDisplayConfig::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLDisplayConfigNameKey, m_name);
    coder.encodeString(VLDisplayConfigStandardViewNameKey, m_standardViewName);
    coder.encodeBool(VLDisplayConfigIsCustomViewKey, m_isCustomView);
    coder.encodeBool(VLDisplayConfigCanHaveCustomViewKey, m_canHaveCustomView);
    coder.encodeBool(VLDisplayConfigCanHaveCustomTableKey, m_canHaveCustomTable);
    coder.encodeDouble(VLDisplayConfigScaleFactorKey, m_scaleFactor);
    coder.encodeDouble(VLDisplayConfigSplitterPosKey, m_splitterPos);
    coder.encodeString(VLDisplayConfigCurrentTableNameKey, m_currentTableName);
    coder.encodeString(VLDisplayConfigCurrentFilterNameKey, m_currentFilterName);
    coder.encodeStringList(VLDisplayConfigOrderByKey, m_orderByColumnNames);
    coder.encodeBool(VLDisplayConfigShowProjectSummaryKey, m_showsProjectSummary);
    coder.encodeBool(VLDisplayConfigShowDatesWithTimeKey, m_showsDatesWithTime);
    coder.encodeBool(VLDisplayConfigIndicateCriticalTasksKey, m_indicateCriticalTasks);
    coder.encodeBool(VLDisplayConfigIndicateOverallocatedKey, m_indicateOverallocatedEntries);
    encodeColor(coder, VLDisplayConfigBackgroundColorKey, m_backgroundColor);
    encodeColor(coder, VLDisplayConfigGridColorKey, m_gridColor);
    encodeColor(coder, VLDisplayConfigTodayColorKey, m_todayColor);
    encodeColor(coder, VLDisplayConfigWorkFreeColorKey, m_workfreeColor);
    encodeColor(coder, VLDisplayConfigProjectRangeColorKey, m_projectRangeColor);
    encodeColor(coder, VLDisplayConfigAttentionColorKey, m_attentionColor);
    if (m_printInfo)
        coder.encodeObject(VLDisplayConfigPrintInfoKey, m_printInfo);
}

void VLContentViewDisplayConfig::initWithCoder(VLArchiveDecoder &coder)
{
    VLUpdateScope quiet(this, VLUpdateMode::NoUndo | VLUpdateMode::NoNotify);
    if (VLProject *project = projectOfDecoder(coder))
        m_project = project;
    m_name = decodedString(coder, VLDisplayConfigNameKey);
    m_standardViewName = decodedString(coder, VLDisplayConfigStandardViewNameKey);
    m_isCustomView = decodedFlag(coder, VLDisplayConfigIsCustomViewKey);
    m_canHaveCustomView = decodedFlag(coder, VLDisplayConfigCanHaveCustomViewKey);
    m_canHaveCustomTable = decodedFlag(coder, VLDisplayConfigCanHaveCustomTableKey);
    // A missing, zero or damaged scale would draw the view at no size: it
    // keeps the scale a new view gets.
    const double scale = decodedNumber(coder, VLDisplayConfigScaleFactorKey).value_or(0);
    m_scaleFactor = std::isfinite(scale) && scale > 0 ? scale : initialScaleFactor();
    const double splitter = decodedNumber(coder, VLDisplayConfigSplitterPosKey).value_or(0);
    m_splitterPos = std::isfinite(splitter) && splitter >= 0 && splitter < 1e9 ? splitter : 0;
    m_currentTableName = decodedString(coder, VLDisplayConfigCurrentTableNameKey);
    m_currentFilterName = decodedString(coder, VLDisplayConfigCurrentFilterNameKey);
    m_orderByColumnNames.clear();
    for (const QVariant &specifier : coder.decodeVariant(VLDisplayConfigOrderByKey).toList()) {
        if (VLArchiveReading::holdsString(specifier))
            m_orderByColumnNames.append(specifier.toString());
    }
    m_showsProjectSummary = decodedFlag(coder, VLDisplayConfigShowProjectSummaryKey);
    m_showsDatesWithTime = decodedFlag(coder, VLDisplayConfigShowDatesWithTimeKey);
    m_indicateCriticalTasks = decodedFlag(coder, VLDisplayConfigIndicateCriticalTasksKey);
    m_indicateOverallocatedEntries = decodedFlag(coder, VLDisplayConfigIndicateOverallocatedKey);
    // Every colour is drawn with: a missing or damaged one is that of a new view.
    const auto colour = [&coder](const QString &key, const QColor &fallback) {
        const QColor color = decodeColor(coder, key);
        return color.isValid() ? color : fallback;
    };
    m_backgroundColor = colour(VLDisplayConfigBackgroundColorKey, Qt::white);
    m_gridColor = colour(VLDisplayConfigGridColorKey, defaultGridColor());
    m_todayColor = colour(VLDisplayConfigTodayColorKey, defaultTodayColor());
    m_workfreeColor = colour(VLDisplayConfigWorkFreeColorKey, defaultWorkfreeColor());
    m_projectRangeColor = colour(VLDisplayConfigProjectRangeColorKey, defaultProjectRangeColor());
    m_attentionColor = colour(VLDisplayConfigAttentionColorKey, VLRedColor());
    m_printInfo = VLCoding::fromVariant<VLPrintInfo>(coder.decodeVariant(VLDisplayConfigPrintInfoKey));
    quiet.restore();
    updateClippingGradient();
}
