#include "VLTextFinderBarViewController.h"

#include "VLSearchField.h"
#include "VLSegmentedCell.h"
#include "VLSegmentedControl.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

VLTextFinderBarViewController::VLTextFinderBarViewController(QObject *parent)
    : QObject(parent)
{
}

VLTextFinderBarViewController::~VLTextFinderBarViewController()
{
    // A bar nobody placed goes with its controller.
    if (m_view && !m_view->parent())
        delete m_view;
}

QWidget *VLTextFinderBarViewController::view()
{
    if (!m_view) {
        loadView();
        viewDidLoad();
    }
    return m_view;
}

void VLTextFinderBarViewController::loadView()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(6);

    auto *searchField = new VLSearchField(bar);
    searchField->setClearButtonEnabled(true);
    QObject::connect(searchField, &QLineEdit::returnPressed, this, [this] { onPerformSearch(); });
    layout->addWidget(searchField, 1);

    auto *priorNext = new VLSegmentedControl(bar);
    VLSegmentedCell cell = priorNext->cell();
    cell.setSegmentCount(2);
    cell.setTrackingMode(VLSegmentedCell::TrackingMode::Momentary);
    cell.setLabel(QStringLiteral("<"), 0);
    cell.setLabel(QStringLiteral(">"), 1);
    priorNext->setCell(cell);
    priorNext->setAction([this](int) { onPriorNextClicked(); });
    layout->addWidget(priorNext);

    auto *done = new QPushButton(QStringLiteral("Done"), bar);
    QObject::connect(done, &QPushButton::clicked, this, [this] { onButtonDoneClicked(); });
    layout->addWidget(done);

    m_view = bar;
    m_searchField = searchField;
    m_priorNextButton = priorNext;
    m_doneButton = done;
}
