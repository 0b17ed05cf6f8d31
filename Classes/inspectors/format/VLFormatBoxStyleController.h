// The box page of the style editor: the network box's shape, fill and
// outline colours, text font and text colour, over a preview of a sample
// task's box. Each control writes through the box style's undoable setters;
// the box style's change notification refreshes the page. A box keeps its
// text at 8 points and fills itself from a new outline colour, and the page
// shows what the box made of the choice.
#pragma once

#include "VLFormatStyleController.h"

class QComboBox;
class VLBoxStylePreviewView;
class VLColorPicker;
class VLFontPicker;

class VLFormatBoxStyleController : public VLFormatStyleController
{
public:
    explicit VLFormatBoxStyleController(QWidget *parent = nullptr);
    ~VLFormatBoxStyleController() override;

    void setBoxStyle(const std::shared_ptr<VLBoxStyle> &style) override;
    void viewWillHide() override;
    const std::shared_ptr<VLBoxStyle> &defaultBoxStyle() const { return m_defaultStyle; }
    void updateControls();

    VLBoxStylePreviewView *previewView() const { return m_previewView; }
    QComboBox *shapePopUp() const { return m_pbShapeStyle; }
    VLColorPicker *fillColorPicker() const { return m_cpFillColor; }
    VLColorPicker *strokeColorPicker() const { return m_cpStrokeColor; }
    VLFontPicker *fontPicker() const { return m_fpFont; }
    VLColorPicker *fontColorPicker() const { return m_cpFontColor; }

    void onShapeStyleDidChange(int shape);
    void onFillColorDidChange();
    void onStrokeColorDidChange();
    void onFontChanged();
    void onFontColorChanged();
    void onResetClicked();

private:
    void stopObserving();

    std::shared_ptr<VLBoxStyle> m_defaultStyle;
    quint64 m_observer = 0;
    VLBoxStylePreviewView *m_previewView = nullptr;
    QComboBox *m_pbShapeStyle = nullptr;
    VLColorPicker *m_cpFillColor = nullptr;
    VLColorPicker *m_cpStrokeColor = nullptr;
    VLFontPicker *m_fpFont = nullptr;
    VLColorPicker *m_cpFontColor = nullptr;
};
