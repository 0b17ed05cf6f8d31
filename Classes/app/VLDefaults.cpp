#include "VLDefaults.h"

#include <QStringList>

namespace {

void addFlags(QVariantMap &defaults, const QStringList &keys, bool value)
{
    for (const QString &key : keys)
        defaults.insert(key, value);
}

} // namespace

QVariantMap VLStandardDefaults()
{
    QVariantMap d;
    // General settings.
    d.insert(VLDefaultsNewProjectTemplateKey, VLStandardTemplateName);
    d.insert(VLDefaultsShouldShowTemplateChooserKey, true);
    d.insert(VLDefaultsShowSchedulingMessagesKey, true);
    d.insert(VLDefaultsCheckForNewsKey, true);
    d.insert(VLDefaultsUseAutosaveKey, true);
    d.insert(VLDefaultsDefaultZoomLevelKey, 4);
    d.insert(VLDefaultsUpdateTypeKey, 1);
    d.insert(VLDefaultsShowAdvancedCalendarPropsViewKey, false);
    d.insert(VLDefaultsUpdateFeedURLKey, VLDefaultUpdateFeedURL);
    d.insert(VLDefaultsNewsFeedURLKey, VLDefaultNewsFeedURL);
    d.insert(VLDefaultsFeedbackURLKey, VLDefaultFeedbackURL);

    // Side panels of the document window.
    d.insert(QStringLiteral("VLNavigationContainerVisible"), false);
    d.insert(QStringLiteral("VLInspectorContainerVisible"), true);
    d.insert(QStringLiteral("VLLibraryContainerVisible"), true);
    d.insert(QStringLiteral("VLNavigationContainerWidth"), 250);
    d.insert(QStringLiteral("VLInspectorContainerWidth"), 250);
    d.insert(QStringLiteral("VLInspectorContainerHeight"), 300);
    d.insert(QStringLiteral("VLCurrentSelectedNavigationView"), 0);
    d.insert(QStringLiteral("VLCurrentSelectedLibrary"), 1);

    // Library lists: the selected filter and which groups start open.
    for (const char *list : {"Style", "Column", "Resource"})
        d.insert(QStringLiteral("VLLibrary%1ListCurrentFilterIndex").arg(QLatin1String(list)), 0);
    addFlags(d,
             {QStringLiteral("VLLibraryStyleListTaskGroupExpanded"),
              QStringLiteral("VLLibraryStyleListResourceGroupExpanded"),
              QStringLiteral("VLLibraryStyleListAssignmentGroupExpanded"),
              QStringLiteral("VLLibraryStyleListCustomGroupExpanded"),
              QStringLiteral("VLLibraryColumnListTaskGroupExpanded"),
              QStringLiteral("VLLibraryColumnListResourceGroupExpanded"),
              QStringLiteral("VLLibraryColumnListAssignmentGroupExpanded"),
              QStringLiteral("VLLibraryResourceListWorkGroupExpanded"),
              QStringLiteral("VLLibraryResourceListMaterialGroupExpanded"),
              QStringLiteral("VLLibraryResourceListCostGroupExpanded")},
             true);

    // Groups of the inspectors and of the messages list.
    addFlags(d,
             {QStringLiteral("VLProjectInfoExpanded"), QStringLiteral("VLDocumentInfoExpanded"),
              QStringLiteral("VLTaskGeneralExpanded"), QStringLiteral("VLTaskAppearanceExpanded"),
              QStringLiteral("VLTaskResourcesExpanded"), QStringLiteral("VLTaskPredecessorsExpanded"),
              QStringLiteral("VLTaskNotesExpanded"), QStringLiteral("VLResourceGeneralExpanded"),
              QStringLiteral("VLResourceAppearanceExpanded"), QStringLiteral("VLResourceNotesExpanded"),
              QStringLiteral("VLAssignmentGeneralExpanded"), QStringLiteral("VLAssignmentAppearanceExpanded"),
              QStringLiteral("VLAssignmentNotesExpanded"), QStringLiteral("VLFormatGeneralExpanded"),
              QStringLiteral("VLFormatEntryStyleExpanded"), QStringLiteral("VLFormatCellSettingsExpanded"),
              QStringLiteral("VLFormatBarSettingsExpanded"), QStringLiteral("VLFormatBoxSettingsExpanded"),
              QStringLiteral("VLProjectErrorsExpanded"), QStringLiteral("VLProjectWarningsExpanded")},
             true);
    addFlags(d,
             {QStringLiteral("VLTaskExtrasExpanded"), QStringLiteral("VLTaskSuccessorsExpanded"),
              QStringLiteral("VLResourceExtrasExpanded"), QStringLiteral("VLFormatHeaderSettingsExpanded"),
              QStringLiteral("VLFormatGraphAreaSettingsExpanded")},
             false);

    // The print preview's settings panel.
    d.insert(QStringLiteral("VLPrintInspectorContainerWidth"), 250);
    addFlags(d,
             {QStringLiteral("VLPrintingPrinterAndPageSizeExpanded"), QStringLiteral("VLPrintingMarginsExpanded"),
              QStringLiteral("VLPrintingOptionsExpanded"), QStringLiteral("VLPrintingFormatExpanded")},
             true);

    // Text checking and language. There is no spell checker to follow, so
    // automatic correction starts off.
    d.insert(QStringLiteral("VLCheckSpellingWhileTyping"), true);
    d.insert(QStringLiteral("VLCheckGrammarWithSpelling"), false);
    d.insert(QStringLiteral("VLCorrectSpellingAutomatically"), false);
    d.insert(VLDefaultsLanguageKey, QString(QLatin1String("")));
    return d;
}
