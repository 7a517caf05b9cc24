/*
 * Builds the tool window that chooses which stereo pictures a run writes and how the views'
 * background is filled, and reports the user's choices by signals. The constructor fills two group
 * boxes. One holds eight exclusive layout buttons plus the over-under and interlaced boxes. The
 * other holds the mean or colour background choice with its colour panel, three preset squares and
 * a Mid/Bottom pair. layout and setLayout translate between the checked button and
 * qx::StereoLayout, and setBackgroundColour keeps background_ and the large panel in step. follow
 * moves the window to a given spot until the user drags it away, using placed_ and placedAt_ to
 * remember where it last put itself.
 */
#include "views3d/ui/Views3dOptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/ui/ColourPanel.h"
#include "app/ui/WindowPlacement.h"

namespace qx::ui {

namespace {

// The objectName lets the button be found by name; the caption is only what the user sees.
QRadioButton* radio(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QRadioButton(caption, parent);
  b->setObjectName(name);
  return b;
}

// The combined panel's button has no caption: a small picture of its four quadrants says it.
QIcon panelIcon() {
  // 30 by 22 pixels, the same as the icon size given to panelButton; the lines at x 15 and y 11
  // split it into four 15 by 11 cells that cell labels.
  QPixmap pixmap(30, 22);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(QColor(90, 90, 90));
  p.drawRect(0, 0, 29, 21);
  p.drawLine(15, 0, 15, 21);
  p.drawLine(0, 11, 29, 11);
  QFont font = p.font();
  font.setPixelSize(8);
  font.setBold(true);
  p.setFont(font);
  const auto cell = [&](int x, int y, const char* text, QColor colour) {
    p.setPen(colour);
    p.drawText(QRect(x, y, 15, 11), Qt::AlignCenter, text);
  };
  // The top row reads R then L and the bottom row L then R, the R-L and L-R halves of the combined
  // panel, with red for right and blue for left.
  const QColor right(200, 0, 0), left(0, 120, 200);
  cell(0, 0, "R", right);
  cell(15, 0, "L", left);
  cell(0, 11, "L", left);
  cell(15, 11, "R", right);
  return QIcon(pixmap);
}

// How far the window may stand from where it was put before it counts as moved by the user: a
// window manager that frames it late shifts it by its frame.
constexpr int kFramingSlack = 40;

}  // namespace

// A tool window owned by owner and kept above other windows.
Views3dOptionsWindow::Views3dOptionsWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("FSubOpts");
  setWindowTitle("3D image options");
  // The dialog keeps the focus; this window only offers buttons.
  setAttribute(Qt::WA_ShowWithoutActivating);

  layoutGroup = new QGroupBox("Images to be generated", this);
  layoutGroup->setObjectName("GroupBox2");
  anaglyphButton = radio("RBCyanred", "Red-cyan  ", layoutGroup);
  // Anaglyph starts checked, the same value layout() falls back to when no other button is
  // checked.
  anaglyphButton->setChecked(true);
  twoFilesButton = radio("RB2sep", "[R]+[ L]", layoutGroup);
  rockingGifButton = radio("RBrocking", "Rocking gif", layoutGroup);
  rlButton = radio("RBRL", "[RL]", layoutGroup);
  lrButton = radio("RBLR", "[LR]", layoutGroup);
  rlrButton = radio("RBRLR", "[RLR]", layoutGroup);
  lrlButton = radio("RBLRL", "[LRL]", layoutGroup);
  panelButton = radio("RBpanel4", QString(), layoutGroup);
  panelButton->setIcon(panelIcon());
  panelButton->setIconSize(QSize(30, 22));
  panelButton->setToolTip("Combined panel  R-L + L-R");
  overUnderBox = new QCheckBox("[--]", layoutGroup);
  overUnderBox->setObjectName("CBOnTop");
  interlacedBox = new QCheckBox("Interlaced", layoutGroup);
  interlacedBox->setObjectName("CBInterlaced");
  // The eight layout buttons form one exclusive set; the background buttons get their own group
  // below, so a choice in one set never clears the other.
  auto* layouts = new QButtonGroup(this);
  for (QRadioButton* b : {anaglyphButton, twoFilesButton, rockingGifButton, rlButton, lrButton, rlrButton, lrlButton,
                          panelButton})
    layouts->addButton(b);
  auto* grid = new QGridLayout(layoutGroup);
  grid->setVerticalSpacing(2);
  grid->addWidget(anaglyphButton, 0, 0);
  grid->addWidget(twoFilesButton, 1, 0);
  grid->addWidget(rockingGifButton, 2, 0);
  grid->addWidget(panelButton, 3, 0);
  grid->addWidget(rlButton, 0, 1);
  grid->addWidget(lrButton, 1, 1);
  grid->addWidget(rlrButton, 2, 1);
  grid->addWidget(lrlButton, 3, 1);
  grid->addWidget(overUnderBox, 0, 2);
  grid->addWidget(interlacedBox, 1, 2);
  // Column 3 takes the spare width, so the three used columns stay packed to the left.
  grid->setColumnStretch(3, 1);

  backgroundGroup = new QGroupBox("Background", this);
  backgroundGroup->setObjectName("GroupBox3");
  meanButton = radio("CbAverage", "Mean", backgroundGroup);
  meanButton->setChecked(true);
  colourButton = radio("CBCol", "Colour", backgroundGroup);
  auto* backgrounds = new QButtonGroup(this);
  backgrounds->addButton(meanButton);
  backgrounds->addButton(colourButton);

  colourPanels = new QWidget(backgroundGroup);
  colourPanels->setObjectName("PnColours");
  auto* colours = new QHBoxLayout(colourPanels);
  colours->setContentsMargins(0, 0, 0, 0);
  // Shows background_, silver at start, and on a click only asks for the colour window through
  // backgroundColourWanted.
  backgroundPanel = new ColourPanel("PNbg", background_, [this] { Q_EMIT backgroundColourWanted(); }, colourPanels,
                                    QSize(40, 22));
  backgroundPanel->setCursor(Qt::PointingHandCursor);
  colours->addWidget(backgroundPanel);
  // Each square sets the background straight to its fixed colour through setBackgroundColour,
  // which repaints the large panel too; colour is captured by value so each square keeps its own.
  const auto square = [&](const char* name, QColor colour) {
    auto* panel = new ColourPanel(name, colour, [this, colour] { setBackgroundColour(colour); }, colourPanels,
                                  QSize(14, 14));
    panel->setFrameShape(QFrame::Box);
    colours->addWidget(panel);
  };
  square("PnWhite", Qt::white);
  square("PNSilver", QColor(192, 192, 192));
  square("PNBlack", Qt::black);
  colours->addStretch();

  depthPanel = new QWidget(backgroundGroup);
  depthPanel->setObjectName("PnMidBottom");
  auto* depths = new QHBoxLayout(depthPanel);
  depths->setContentsMargins(0, 0, 0, 0);
  midButton = radio("BGMid", "Mid", depthPanel);
  bottomButton = radio("BGBottom", "Bottom", depthPanel);
  bottomButton->setChecked(true);
  depths->addWidget(midButton);
  depths->addWidget(bottomButton);
  depths->addStretch();

  auto* bg = new QGridLayout(backgroundGroup);
  bg->setVerticalSpacing(2);
  bg->addWidget(meanButton, 0, 0);
  bg->addWidget(depthPanel, 0, 1);
  bg->addWidget(colourButton, 1, 0);
  bg->addWidget(colourPanels, 1, 1);
  bg->setColumnStretch(1, 1);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(4);
  column->addWidget(layoutGroup);
  column->addWidget(backgroundGroup);
  // The window takes exactly its layout's size, so it grows or shrinks when its content changes
  // and cannot be resized by hand.
  column->setSizeConstraint(QLayout::SetFixedSize);
  // Never so narrow that the title bar cuts the caption.
  backgroundGroup->setMinimumWidth(captionFitWidth(*this) - 8);

  // Every radio button, for layouts and background alike, reports only when it becomes checked, so
  // a switch between two buttons emits optionChanged once, not twice.
  for (QRadioButton* b : findChildren<QRadioButton*>())
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Q_EMIT optionChanged();
    });
  // The over-under box reports both ticking and unticking.
  connect(overUnderBox, &QCheckBox::toggled, this, &Views3dOptionsWindow::optionChanged);
  // Only the user's click: a box that follows the result window says nothing back.
  connect(interlacedBox, &QCheckBox::clicked, this, [this](bool on) {
    // Ticking Interlaced unticks [--], so a click never leaves both on; that unticking emits
    // optionChanged through the connection above.
    if (on) overUnderBox->setChecked(false);
    Q_EMIT interlacedClicked(on);
  });
}

// Tests the buttons in a fixed order and falls back to Anaglyph, which also covers anaglyphButton
// itself being checked.
qx::StereoLayout Views3dOptionsWindow::layout() const {
  using L = qx::StereoLayout;
  if (twoFilesButton->isChecked()) return L::TwoFiles;
  if (rockingGifButton->isChecked()) return L::RockingGif;
  if (rlButton->isChecked()) return L::RL;
  if (lrButton->isChecked()) return L::LR;
  if (rlrButton->isChecked()) return L::RLR;
  if (lrlButton->isChecked()) return L::LRL;
  if (panelButton->isChecked()) return L::Panel;
  return L::Anaglyph;
}

void Views3dOptionsWindow::setLayout(qx::StereoLayout layout) {
  using L = qx::StereoLayout;
  // Starts at anaglyphButton, so a value the switch does not list still checks a real button.
  QRadioButton* b = anaglyphButton;
  switch (layout) {
    case L::Anaglyph: b = anaglyphButton; break;
    case L::TwoFiles: b = twoFilesButton; break;
    case L::RockingGif: b = rockingGifButton; break;
    case L::RL: b = rlButton; break;
    case L::LR: b = lrButton; break;
    case L::RLR: b = rlrButton; break;
    case L::LRL: b = lrlButton; break;
    case L::Panel: b = panelButton; break;
  }
  // Checking one button unchecks the others in its group; a change made in code still fires
  // toggled and so emits optionChanged.
  b->setChecked(true);
}

// Emits nothing: only the stored colour and the panel change.
void Views3dOptionsWindow::setBackgroundColour(const QColor& colour) {
  background_ = colour;
  backgroundPanel->showColour(colour);
}

// Example: last put at (100,50), the window at (130,80) is within 40 on both axes and gets moved
// again, but at (160,50) the shift of 60 in x counts as the user's move and it stays.
void Views3dOptionsWindow::follow(QPoint topLeft) {
  if (placed_ && (std::abs(pos().x() - placedAt_.x()) > kFramingSlack ||
                  std::abs(pos().y() - placedAt_.y()) > kFramingSlack))
    return;  // the user put it elsewhere: it stays there
  moveFrame(*this, topLeft);
  // Stores pos() after the move rather than topLeft, since the slack test above compares against
  // pos().
  placedAt_ = pos();
  placed_ = true;
}

}  // namespace qx::ui
