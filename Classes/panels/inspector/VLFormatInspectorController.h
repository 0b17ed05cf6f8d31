// The page of the inspector that formats what the window shows: the current
// view's switches and colours, its table, chart and usage grid lines, the
// document's header and summary-graph text styles, the style chosen for the
// selected entries, the own styles of the selected cells, and whether the
// selected bars or boxes use their entry's style or a copy of their own.
// Which rows show depends on the kind of the current view. Every control
// writes through the configuration's, the style's, the grid's or the
// entries' own undoable setters; the model's notifications refill the page.
#pragma once

#include "VLInspectorController.h"

#include <QtCore/QFlags>
#include <QtCore/QMetaObject>
#include <QtGui/QColor>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QFont;
class VLCellStyle;
class VLColorPicker;
class VLContentViewDisplayConfig;
class VLEntry;
class VLFontConverter;
class VLFontPicker;
class VLGridView;
class VLProject;
class VLShadowPicker;
class VLStyle;
struct VLShadow;

class VLFormatInspectorController : public VLInspectorController
{
public:
    // The kinds a view's configuration belongs to (several at once: a Gantt
    // view is a grid, a timescale and a Gantt view).
    enum class ViewKind { Grid = 1, Timescale = 2, Gantt = 4, Usage = 8, Network = 16 };
    Q_DECLARE_FLAGS(ViewKinds, ViewKind)
    static ViewKinds kindsOf(const VLContentViewDisplayConfig *config);

    // The colour, font and shadow rows of a text style: the document's
    // header and summary-graph styles and the selected cells.
    enum class TextStyle { Header, GraphTitle, GraphLabel, Cell };
    enum class ViewColor { Background, Grid, Today, Workfree, Attention };
    // The view's switches, each a check box.
    enum class Switch {
        ProjectSummary,
        DatesWithTime,
        CriticalTasks,
        OverallocatedEntries,
        Assignments,
        TableVerticalLines,
        TableHorizontalLines,
        ChartVerticalLines,
        ChartHorizontalLines,
        TodayIndicator,
        WorkfreeIndicator,
        Links,
        Progress,
        Baseline,
        UsageVerticalLines,
        UsageHorizontalLines,
        UsageTodayIndicator,
        UsageWorkfreeIndicator,
        Count
    };

    explicit VLFormatInspectorController(QObject *parent = nullptr);
    ~VLFormatInspectorController() override;

    void updateData() override;
    void clearData() override;
    void updateStyleList();
    void viewDidShow() override;
    void viewWillHide() override;

    // ---- The controls, for the window's tests and the accessibility walk ----
    QCheckBox *switchBox(Switch which) const { return m_switches[int(which)]; }
    // The network view shows its own background and attention pickers.
    VLColorPicker *viewColorPicker(ViewColor which, bool network = false) const;
    VLColorPicker *textColorPicker(TextStyle which) const { return m_textStyles[int(which)].textColor; }
    VLColorPicker *backgroundColorPicker(TextStyle which) const { return m_textStyles[int(which)].background; }
    VLFontPicker *fontPicker(TextStyle which) const { return m_textStyles[int(which)].font; }
    VLShadowPicker *shadowPicker(TextStyle which) const { return m_textStyles[int(which)].shadow; }
    QComboBox *entryStylePopUp() const { return m_pbEntryStyle; }
    QCheckBox *cellUseStyleBox() const { return m_cbUseStyle; }
    QCheckBox *barUseStyleBox() const { return m_cbBarUseStyle; }
    QCheckBox *boxUseStyleBox() const { return m_cbBoxUseStyle; }
    QPushButton *barEditButton() const { return m_cbBarEdit; }
    QPushButton *boxEditButton() const { return m_cbBoxEdit; }

    // ---- What the controls do ----
    void onSwitchChanged(Switch which);
    void onViewColorChanged(ViewColor which, VLColorPicker *sender);
    void onTextColorChanged(TextStyle which);
    void onBackgroundColorChanged(TextStyle which);
    void onFontChanged(TextStyle which);
    void onShadowChanged(TextStyle which);
    void onEntryStyleChanged();
    void onCbUseStyleChanged();
    void onCbUseBarStyleChanged();
    void onCbUseBoxStyleChanged();
    // Opens the view's bar or box format popover for the one selected entry.
    void onEditClicked();

protected:
    void initView() override;
    void prepareTreeWithRoot(VLInspectorTreeNode *root) override;

private:
    struct TextStylePickers {
        VLColorPicker *textColor = nullptr;
        VLColorPicker *background = nullptr;
        VLFontPicker *font = nullptr;
        VLShadowPicker *shadow = nullptr;
    };

    void buildControls();
    VLProject *project() const;
    VLContentViewDisplayConfig *config() const;
    std::shared_ptr<VLContentViewDisplayConfig> standardConfig() const;
    QList<VLEntry *> selectedEntries() const;
    VLGridView *grid() const;
    // The document's standard style a text-style row edits (none for the
    // cells).
    std::shared_ptr<VLStyle> standardStyle(TextStyle which) const;
    std::shared_ptr<VLCellStyle> defaultCellStyle(TextStyle which) const;
    // Writes one attribute of a standard text style as one undo step and
    // tells the views.
    void changeStandardStyle(TextStyle which, const std::function<void(VLCellStyle &)> &change);
    void fillTextStyle(TextStyle which);
    void fillCellSettings(VLGridView *grid);
    void fillOwnStyleBox(QCheckBox *box, bool bars);
    void setCellPickersEnabled(bool enabled);
    void observeDocument();
    void stopObserving();

    std::array<QCheckBox *, int(Switch::Count)> m_switches {};
    std::array<VLColorPicker *, 5> m_viewColors {};
    VLColorPicker *m_cpBoxDocumentColor = nullptr;
    VLColorPicker *m_cpBoxAttentionColor = nullptr;
    std::array<TextStylePickers, 4> m_textStyles;
    QComboBox *m_pbEntryStyle = nullptr;
    QCheckBox *m_cbUseStyle = nullptr;
    QCheckBox *m_cbBarUseStyle = nullptr;
    QCheckBox *m_cbBoxUseStyle = nullptr;
    QPushButton *m_cbBarEdit = nullptr;
    QPushButton *m_cbBoxEdit = nullptr;

    Panel m_general, m_generalUsage, m_viewColorsRow, m_boxColorsRow, m_tableGrid, m_ganttGrid, m_usageGrid,
        m_headerFormat, m_graphAreaFormat, m_entryStyle, m_textFormat, m_barFormat, m_boxFormat;
    bool m_filling = false;
    QList<QMetaObject::Connection> m_observations;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VLFormatInspectorController::ViewKinds)
