// The timescale's mapping between dates and horizontal positions, kept apart
// from any widget: the timeline header, the Gantt bar view, the usage grid
// and the print views all ask it where a date lies, how wide a date range is,
// which column lies under a point and where a column begins.
//
// It lays out the columns of the displayed range of a view's timescale
// configuration: the bottom tier defines the columns, one column spanning
// "tile factor" bottom units. A column is as wide as the widest bottom-tier
// label needs (or wider when the user set a width). Days and coarser units
// spread a day's working time (the project calendar's working start to its
// working finish) over the day's whole width, so bars of working hours fill
// their days.
//
// Positions are doubles computed from 64-bit minute counts: a century at the
// minute scale is about a billion points wide, far beyond what a widget or an
// image may be. The views that show the timeline therefore scroll a virtual
// canvas of frameWidth() points and paint only the visible part, asking this
// class for the positions they need.
#pragma once

#include "VLDateTime.h"
#include "VLTextAttributes.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

#include <limits>

class VLProject;
class VLTimelineClientDisplayConfig;

// What the chart or grid under a timeline hears of its changes.
class VLTimelineParentView
{
public:
    virtual ~VLTimelineParentView() = default;
    // The timeline's canvas width changed; the parent adopts it (its height
    // is its own).
    virtual void timelineWidthDidChange(double width) = 0;
    // The columns were rebuilt or their width changed (after the width).
    virtual void timescaleDidChange() = 0;
    // The number of tiers or the header font changed the header's height.
    virtual void timelineHeightDidChange() = 0;
};

class VLTimelineGeometry
{
public:
    // No column (a point left of the timeline).
    static constexpr quint64 noColumn = std::numeric_limits<quint64>::max();
    // The label index the minimum-width samples are formatted with: a wide
    // number, so index-based labels are measured at their widest.
    static constexpr qint64 sampleLabelIndex = 525699;

    VLTimelineGeometry();

    // ---- Binding ----
    // Shows the project's current view when it has a timescale, nothing
    // otherwise: takes the view's scale factor and custom column width and
    // lays out its range.
    void setProject(VLProject *project);
    // Shows the given configuration (the print views lay out views that are
    // not current); none clears the layout's source.
    void setDisplayConfig(VLTimelineClientDisplayConfig *config);
    VLTimelineClientDisplayConfig *displayConfig() const { return m_config; }
    VLProject *project() const;
    VLTimelineParentView *parentView() const { return m_parent; }
    void setParentView(VLTimelineParentView *parent) { m_parent = parent; }

    // ---- Reactions the header view calls on the document's notifications ----
    // The header style changed: new font, columns rebuilt; the parent hears
    // of a new height.
    void headerStyleDidChange();
    // The timescale format changed; changedValue is the notification's
    // "VLChangedValue".
    void timelineFormatDidChange(const QString &changedValue);
    // The range changed (also on a change of the project's options).
    void updateTimelineRange();

    // ---- Layout ----
    // Lays out the columns of the range (nothing without a configuration).
    void rebuildColumns();
    // The column width follows the minimum or the custom width.
    void columnWidthDidChange();
    // The number of shown tiers changed: only the heights follow.
    void timelineDisplayTypeDidChange();
    // Lays out the given range (updateTimelineRange gives the configuration's).
    void setTimelineRange(VLDateTime begin, VLDateTime end);

    double scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(double factor);
    // The user's column width in unscaled points; 0 is automatic.
    double customColumnWidth() const { return m_customColumnWidth; }
    void setCustomColumnWidth(double width);
    double scaledCustomColumnWidth() const { return m_scaledCustomColumnWidth; }
    // A width equal to the minimum makes the width automatic again.
    void setScaledCustomColumnWidth(double width);

    // The width of the visible part (the clip view's width): the canvas is
    // never narrower. Answers whether the canvas width changed; the parent
    // then hears of it.
    bool visibleWidthDidChange(double width);
    double visibleWidth() const { return m_visibleWidth; }
    // The timeline's canvas: all columns, at least the visible width, and
    // the shown tiers' height at the current scale.
    double frameWidth() const { return m_frameWidth; }
    double frameHeight() const { return m_scaledHeaderHeight; }

    bool isInitialized() const { return m_initialized; }
    VLDateTime rangeBegin() const { return m_rangeBegin; }
    VLDateTime rangeEnd() const { return m_rangeEnd; }
    quint64 columnCount() const { return m_columnCount; }
    quint64 effectiveColumnCount() const { return m_columnCount; }
    double columnWidth() const { return m_columnWidth; }
    double minimumColumnWidth() const { return m_minimumColumnWidth; }
    double fontHeight() const { return m_fontHeight; }
    double rowHeight() const { return m_fontHeight + 3; }
    // The shown tiers' height at scale 1 and at the current scale.
    double headerHeight() const { return m_headerHeight; }
    double scaledHeaderHeight() const { return m_scaledHeaderHeight; }
    // Points per elapsed minute, and per working minute inside a day (the
    // same for hours and minutes).
    double unitWidth() const { return m_unitWidth; }
    double physicalUnitWidth() const { return m_physicalUnitWidth; }
    // The header style's text attributes with the font at the current scale:
    // what the labels are measured and drawn with.
    const VLTextAttributes &textAttributes() const { return m_textAttributes; }

    // The bottom tier's unit and the tile factor (at least 1), as laid out.
    qint32 bottomUnit() const;
    quint64 tileFactor() const;

    // ---- Geometry ----
    double posForDate(VLDateTime date) const;
    // The horizontal extent of a date range (y and height 0), at least
    // 1 point wide.
    QRectF rectForStart(VLDateTime start, VLDateTime finish) const;
    // The bottom tier's cell of a column.
    QRectF rectForColumn(quint64 column) const;
    quint64 columnAtPoint(double x) const;
    quint64 columnForDate(VLDateTime date) const;
    // The first date of a column; nullDate without a configuration or column.
    VLDateTime dateForColumn(quint64 column) const;
    VLDateTime dateAtPos(double x) const;
    // The project's range, widened by half a point either side; empty while
    // the project has no start or finish.
    QRectF projectRangeRect() const;
    bool isCustomRangeActive() const;
    // The custom range's extent (its finish's column included) with r's y
    // and height; r itself without a custom range.
    QRectF customRangeRectForRect(const QRectF &r) const;
    quint64 customRangeColumnCount() const;
    // Working minutes one column stands for; 0 without a configuration.
    qint64 minutesPerColumn() const;

private:
    // The project calendar's working start and finish of a day, in minutes
    // since midnight (the whole day without a calendar).
    qint64 workingStart() const;
    qint64 workingFinish() const;
    // Working minutes of a day; a calendar without working hours counts
    // the whole day.
    qint64 dayWork() const;
    bool isDayOrCoarser() const;
    // Whole bottom units from one date to another, as the column count
    // counts them.
    quint64 unitsInRange(VLDateTime from, VLDateTime to) const;
    void readHeaderStyle();
    void updateHeights();
    void updateUnitWidths();
    // Widths of elapsed and of working minutes: unitWidth and
    // physicalUnitWidth times the minutes, computed as column width x minutes
    // / minutes per column so that whole columns come out whole.
    double elapsedWidth(double minutes) const;
    double workingWidth(double minutes) const;
    double measureMinimumColumnWidth();
    void updateFrame();

    VLTimelineClientDisplayConfig *m_config = nullptr;
    VLProject *m_project = nullptr;
    VLTimelineParentView *m_parent = nullptr;
    VLTextAttributes m_unscaledAttributes;
    VLTextAttributes m_textAttributes;
    bool m_initialized = false;
    VLDateTime m_rangeBegin;
    VLDateTime m_rangeEnd;
    quint64 m_columnCount = 0;
    double m_scaleFactor = 1;
    double m_customColumnWidth = 0;
    double m_scaledCustomColumnWidth = 0;
    double m_columnWidth = 16;
    double m_minimumColumnWidth = 16;
    double m_fontHeight = 0;
    double m_headerHeight = 0;
    double m_scaledHeaderHeight = 0;
    double m_unitWidth = 0;
    double m_physicalUnitWidth = 0;
    // Elapsed and working minutes one column spans; none is laid out before
    // the first build, so every width is 0.
    double m_columnMinutes = std::numeric_limits<double>::infinity();
    double m_columnWorkMinutes = std::numeric_limits<double>::infinity();
    double m_visibleWidth = 0;
    double m_frameWidth = 0;
};
