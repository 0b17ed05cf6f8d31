// The bar page of the style editor: the sample bar (a VLBarStyleView) over a
// pop-up of the bar's elements and the controls of the chosen element: with no
// element, the background, the bar's shadow and one font for all five texts;
// the bar, per bar type, its shape, fill and outline; an ending, its shape,
// fill and outline; a text, its field format, colour, font and shadow.
// Every control writes at once through the bar style's undoable setters,
// and the pane refreshes itself from the style's change notification.
// "Default" in a picker takes the factory value of the style's task type.
#pragma once

#include "VLFontPicker.h"
#include "VLFormatStyleController.h"
#include "VLTextAttributes.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class VLBarStyleView;
class VLColorPicker;
class VLShadowPicker;
struct VLBarTextColumn;

class VLFormatBarStyleController : public VLFormatStyleController, public VLFontPickerDelegate
{
public:
    // The page of the tab view a element shows: bar, ending, text, whole bar.
    enum Page { BarPage = 0, EndingPage = 1, TextPage = 2, WholeBarPage = 3 };
    static int pageForElement(int element);

    explicit VLFormatBarStyleController(QWidget *parent = nullptr);
    ~VLFormatBarStyleController() override;

    void setBarStyle(const std::shared_ptr<VLBarStyle> &style) override;
    void setDocument(VLProject *document) override;
    void viewWillHide() override;

    const std::shared_ptr<VLBarStyle> &defaultBarStyle() const { return m_defaultBarStyle; }
    int barPart() const { return m_barPart; }
    void setBarPart(int element);
    int barType() const { return m_barType; }
    void updateControls();

    // ---- The controls, for the window's tests and the keyboard walk ----
    VLBarStyleView *barStyleView() const { return m_barStyleView; }
    QComboBox *barPartPopUp() const { return m_pbBarPart; }
    QStackedWidget *tabView() const { return m_tabView; }
    VLColorPicker *backgroundColorPicker() const { return m_cpBackground; }
    VLShadowPicker *shadowPicker() const { return m_spBarShadow; }
    VLFontPicker *barFontPicker() const { return m_fpBarFont; }
    QComboBox *barTypePopUp() const { return m_pbBarType; }
    QComboBox *barShapePopUp() const { return m_pbBarShape; }
    QCheckBox *drawFillBox() const { return m_cbDrawFill; }
    QCheckBox *drawStrokeBox() const { return m_cbDrawStroke; }
    VLColorPicker *fillColorPicker() const { return m_cpFill; }
    VLColorPicker *strokeColorPicker() const { return m_cpStroke; }
    QComboBox *endingShapePopUp() const { return m_pbEndingShape; }
    QCheckBox *endingFillBox() const { return m_cbEndingFill; }
    QCheckBox *endingStrokeBox() const { return m_cbEndingStroke; }
    VLColorPicker *endingFillColorPicker() const { return m_cpEndingFill; }
    VLColorPicker *endingStrokeColorPicker() const { return m_cpEndingStroke; }
    QComboBox *textFormatBox() const { return m_cbTextFormat; }
    VLColorPicker *textColorPicker() const { return m_cpTextColor; }
    VLFontPicker *textFontPicker() const { return m_fpTextFont; }
    VLShadowPicker *textShadowPicker() const { return m_spTextShadow; }

    // ---- What the controls do ----
    void onBackgroundColorChanged();
    void onShadowChanged();
    void onBarFontChanged();
    void onBarTypeChanged(int type);
    void onBarShapeChanged(int shape);
    void onDrawFillChanged();
    void onDrawStrokeChanged();
    void onFillColorChanged();
    void onStrokeColorChanged();
    void onBarEndingShapeChanged(int shape);
    void onBarEndingDrawFillChanged();
    void onBarEndingDrawStrokeChanged();
    void onBarEndingFillColorChanged();
    void onBarEndingStrokeColorChanged();
    void onBarTextFormatChanged();
    void onBarTextColorChanged();
    void onBarTextFontChanged();
    void onBarTextShadowChanged();
    void onResetClicked();

    // The captions the format box offers: the plan's task columns by title.
    QStringList formatCaptions() const;
    // The first caption that begins with the text, ignoring case; the text
    // when none does.
    QString completedString(const QString &text) const;

    // VLFontPickerDelegate
    void changePanelFont(const VLFontConverter &) override {}
    void changePanelAttributes(const VLFontConverter &sender) override;
    void changePanelDocumentColor(const VLFontConverter &) override {}
    // The edited bar text's colour.
    QColor panelTextColor() const override;

private:
    void buildControls();
    QList<VLBarTextColumn> textColumns() const;
    bool startEnding() const { return m_barPart == 1; }
    void writeWorkingAttributes();
    void observe();
    void stopObserving();

    std::shared_ptr<VLBarStyle> m_defaultBarStyle;
    int m_barPart = 0;
    int m_barType = 0;
    std::optional<VLTextAttributes> m_working;
    bool m_filling = false;
    quint64 m_observer = 0;

    VLBarStyleView *m_barStyleView = nullptr;
    QComboBox *m_pbBarPart = nullptr;
    QStackedWidget *m_tabView = nullptr;
    VLColorPicker *m_cpBackground = nullptr;
    VLShadowPicker *m_spBarShadow = nullptr;
    VLFontPicker *m_fpBarFont = nullptr;
    QComboBox *m_pbBarType = nullptr;
    QComboBox *m_pbBarShape = nullptr;
    QCheckBox *m_cbDrawFill = nullptr;
    QCheckBox *m_cbDrawStroke = nullptr;
    VLColorPicker *m_cpFill = nullptr;
    VLColorPicker *m_cpStroke = nullptr;
    QComboBox *m_pbEndingShape = nullptr;
    QCheckBox *m_cbEndingFill = nullptr;
    QCheckBox *m_cbEndingStroke = nullptr;
    VLColorPicker *m_cpEndingFill = nullptr;
    VLColorPicker *m_cpEndingStroke = nullptr;
    QComboBox *m_cbTextFormat = nullptr;
    VLColorPicker *m_cpTextColor = nullptr;
    VLFontPicker *m_fpTextFont = nullptr;
    VLShadowPicker *m_spTextShadow = nullptr;
};
