// The application's settings: the keys of the general settings and the
// dictionary of values every key reads until the user stores one of their
// own. The dictionary is registered once at start and never written; the
// side panels, libraries, inspectors and print preview read their plain keys
// directly.
#pragma once

#include "VLContentViewDisplayConfig.h"

#include <QString>
#include <QVariantMap>

inline const QString VLDefaultsNewProjectTemplateKey = QStringLiteral("VLNewProjectTemplate");
inline const QString VLDefaultsShouldShowTemplateChooserKey = QStringLiteral("VLShouldShowTemplateChooser");
inline const QString VLDefaultsShowSchedulingMessagesKey = QStringLiteral("VLShowSchedulingMessages");
inline const QString VLDefaultsCheckForNewsKey = QStringLiteral("VLDefaultsCheckForNews");
inline const QString VLDefaultsUseAutosaveKey = QStringLiteral("VLDefaultsUseAutosave");
// VLDefaultsDefaultZoomLevelKey is the views' own (VLContentViewDisplayConfig.h):
// one definition, so that a source may see both headers.
inline const QString VLDefaultsUpdateTypeKey = QStringLiteral("VLDefaultsUpdateType");
inline const QString VLDefaultsShowAdvancedCalendarPropsViewKey = QStringLiteral("VLDefaultsShowAdvancedCalendarPropsView");
// Where update checks look for releases. A setting rather than a constant, so
// that a distribution or a test can point it elsewhere.
inline const QString VLDefaultsUpdateFeedURLKey = QStringLiteral("VLUpdateFeedURL");
inline const QString VLDefaultUpdateFeedURL = QStringLiteral("https://updates.velaro.app/releases.xml");

// Written by the shell without a registered default.
inline const QString VLDefaultsFirstRunDateKey = QStringLiteral("VLFirstRunDate");
inline const QString VLDefaultsRateStateKey = QStringLiteral("VLRateState");
inline const QString VLDefaultsLanguageKey = QStringLiteral("VLLanguage");
inline const QString VLDefaultsLanguagesListKey = QStringLiteral("AppleLanguages");

// The template a new plan starts from when nothing else is chosen.
inline const QString VLStandardTemplateName = QStringLiteral("VLTemplateStandard");

// A new dictionary holding every registered key with its default value. The
// spelling settings have no checker behind them on this platform; they are
// kept so that stored preferences and the menus that show them stay as they
// are.
QVariantMap VLStandardDefaults();
