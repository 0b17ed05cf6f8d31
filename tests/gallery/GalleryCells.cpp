// The cells group: token field, progress displays, controls of inspector rows,
// day grids and the small views, each in a typical state.
#include "ControlsGallery.h"

#include "KWTokenField.h"
#include "VLBlueButton.h"
#include "VLButton.h"
#include "VLComboBox.h"
#include "VLCostField.h"
#include "VLDayMatrix.h"
#include "VLDeleteingTableView.h"
#include "VLFlatButtonOnWhiteBackgroundCell.h"
#include "VLPathItemCell.h"
#include "VLPlaceholderTextView.h"
#include "VLPopUpButton.h"
#include "VLProgressHUD.h"
#include "VLSearchField.h"
#include "VLSlider.h"
#include "VLStepper.h"
#include "VLTextField.h"
#include "VLTextView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QApplication>
#include <QMouseEvent>

namespace {

class GalleryAttachment : public KWTokenItemRepresentedObject
{
public:
    explicit GalleryAttachment(QString name)
        : m_name(std::move(name))
    {
    }
    QString tokenTitle() const override { return m_name; }
    QImage tokenImage() const override
    {
        QImage icon(QSize(16, 16) * 2, QImage::Format_ARGB32_Premultiplied);
        icon.setDevicePixelRatio(2);
        icon.fill(QColor(90, 140, 220));
        return icon;
    }

private:
    QString m_name;
};

class GalleryMenuDelegate : public KWTokenFieldDelegate
{
public:
    bool tokenFieldHasMenuForRepresentedObject(KWTokenField *, KWTokenItemRepresentedObject *object) override
    {
        return object->tokenTitle().endsWith(QStringLiteral(".xml"));
    }
};

QWidget *galleryTokensAndProgress(QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *row = new QHBoxLayout(content);

    auto *area = new QScrollArea;
    area->setFixedWidth(area->fontMetrics().averageCharWidth() * 40);
    // The field inside is the stop of the Tab chain, not the area around it.
    area->setFocusPolicy(Qt::NoFocus);
    auto *field = new KWTokenField;
    static GalleryMenuDelegate delegate;
    field->setDelegate(&delegate);
    area->setWidget(field);
    field->setLcScrollviewHeight(area);
    KWTokenField::ObjectList objects;
    for (const char *name : {"plan.xml", "screenshot.png", "log.txt", "notes.rtf", "budget.csv"})
        objects.append(std::make_shared<GalleryAttachment>(QString::fromLatin1(name)));
    field->setObjectValue(objects);
    // One token selected, as after a click on it.
    const QPointF tokenCentre = field->items()[1].itemRect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, tokenCentre, field->mapToGlobal(tokenCentre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &click);
    }
    row->addWidget(area, 0, Qt::AlignTop);

    const int spinnerSide = content->fontMetrics().height() * 2;
    auto *spinner = new VLSpinningProgressIndicator;
    spinner->setFixedSize(spinnerSide, spinnerSide);
    spinner->startAnimation();
    for (int tick = 0; tick < 5; ++tick)
        spinner->updateFrame();
    auto *pie = new VLSpinningProgressIndicator;
    pie->setFixedSize(spinnerSide, spinnerSide);
    pie->setDoubleValue(25);
    row->addWidget(spinner, 0, Qt::AlignTop);
    row->addWidget(pie, 0, Qt::AlignTop);

    auto *hud = new VLProgressHUDView;
    hud->setFixedSize(hud->size());
    for (int tick = 0; tick < 5; ++tick)
        hud->progressIndicator()->updateFrame();
    row->addWidget(hud, 0, Qt::AlignTop);
    row->addStretch();
    return content;
}

QWidget *galleryOutlineControls(QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *form = new QFormLayout(content);
    auto *text = new VLTextField;
    text->setText(QStringLiteral("Design review"));
    form->addRow(QStringLiteral("Text field"), text);
    auto *cost = new VLCostField;
    cost->setText(QStringLiteral("$1,250.00"));
    form->addRow(QStringLiteral("Cost field"), cost);
    auto *combo = new VLComboBox;
    combo->addItems({QStringLiteral("Standard"), QStringLiteral("Night Shift")});
    form->addRow(QStringLiteral("Combo box"), combo);
    auto *search = new VLSearchField;
    search->setPlaceholderText(QStringLiteral("Search"));
    form->addRow(QStringLiteral("Search field"), search);
    auto *popUp = new VLPopUpButton;
    popUp->addItems({QStringLiteral("Fixed Units"), QStringLiteral("Fixed Work")});
    form->addRow(QStringLiteral("Pop-up button"), popUp);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new VLButton(QStringLiteral("Apply")));
    buttons->addWidget(new VLBlueButton(QStringLiteral("Subscribe")));
    auto *stepper = new VLStepper;
    stepper->setValue(3);
    buttons->addWidget(stepper);
    auto *slider = new VLSlider;
    slider->setValue(40);
    buttons->addWidget(slider);
    form->addRow(QStringLiteral("Buttons"), buttons);
    auto *editor = new VLTextView;
    editor->setPlainText(QStringLiteral("Field editor"));
    editor->setFixedHeight(editor->fontMetrics().height() + 6);
    form->addRow(QStringLiteral("Field editor"), editor);
    return content;
}

QWidget *galleryDaysAndViews(QWidget *parent)
{
    auto *content = new QWidget(parent);
    auto *row = new QHBoxLayout(content);

    auto *days = new QVBoxLayout;
    auto *week = new VLWeekdayMatrix;
    const QStringList names {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    for (int day = 0; day < 7; ++day) {
        week->cellAt(0, day)->setTitle(names[day]);
        week->cellAt(0, day)->setEdited(day == 3);
    }
    week->selectCell(0, 2);
    week->setFixedSize(week->sizeHint());
    days->addWidget(week);
    auto *month = new VLDayOfMonthMatrix;
    for (int cell = 0; cell < 42; ++cell) {
        VLDayCell *day = month->cellAt(cell / 7, cell % 7);
        const int number = cell - 1;
        day->setTitle(number >= 1 && number <= 31 ? QString::number(number) : QString());
        day->setEnabled(number >= 1 && number <= 31);
        day->setEdited(number == 24 || number == 25);
    }
    month->selectCell(2, 3);
    month->setFixedSize(month->sizeHint());
    days->addWidget(month);
    days->addStretch();
    row->addLayout(days);

    auto *views = new QVBoxLayout;
    auto *model = new QStandardItemModel(content);
    model->setHorizontalHeaderLabels({QStringLiteral("Level"), QStringLiteral("Sequence")});
    for (const char *level : {"1", "2", "3"})
        model->appendRow({new QStandardItem(QString::fromLatin1(level)), new QStandardItem(QStringLiteral("Numbers"))});
    auto *table = new VLDeleteingTableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    table->selectRow(1);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth());
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length()
                          + 2 * table->frameWidth());
    views->addWidget(table);
    auto *notes = new VLPlaceholderTextView;
    notes->setPlaceholder(QStringLiteral("Notes"));
    notes->setFixedHeight(notes->fontMetrics().height() * 3);
    views->addWidget(notes);
    auto *pathRow = new QHBoxLayout;
    auto *flat = new VLFlatButtonOnWhiteBackgroundCell;
    QPixmap dot(QSize(12, 12) * 2);
    dot.setDevicePixelRatio(2);
    dot.fill(QColor(200, 80, 60));
    flat->setIcon(QIcon(dot));
    flat->setIconSize(QSize(12, 12));
    flat->setFixedSize(flat->sizeHint());
    pathRow->addWidget(flat);
    auto *path = new VLPathItemCell(QStringLiteral("Projects / 2026 / Office move and refurbishment"));
    path->setMaximumWidth(path->fontMetrics().averageCharWidth() * 24);
    pathRow->addWidget(path);
    views->addLayout(pathRow);
    row->addLayout(views);
    return content;
}

const VLGallerySectionRegistration galleryCellsTokens("Token field and progress", 300, galleryTokensAndProgress);
const VLGallerySectionRegistration galleryCellsOutline("Controls inside outlines", 310, galleryOutlineControls);
const VLGallerySectionRegistration galleryCellsDays("Day grids and small views", 320, galleryDaysAndViews);

} // namespace
