/*
 * Builds a status bar from panels kept in a list whose indexes are the handles given to callers.
 * Text and control panels both go through place, which adds the new frame as the stretching one
 * and fixes the one before it. The text and widget accessors check the index, so an unknown panel
 * is ignored or answered with nothing.
 */
#include "platform/widgets/panelbar.h"

#include <QHBoxLayout>
#include <QLabel>

namespace orvane::platform::widgets {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QStringLiteral("stb"));
  setSizeGripEnabled(false);
}

void PanelStatusBar::place(QWidget* frame, int width) {
  // Panels after the first keep their widths; the previous "last" panel loses
  // its stretch to the new one.
  if (!panels_.empty()) {
    QWidget* last = panels_.back().frame;
    // The stretch is given when a widget is added, so the panel is taken out and added again with
    // 0. removeWidget hides it, hence the show.
    removeWidget(last);
    addPermanentWidget(last, 0);
    last->show();
  }
  frame->setMinimumWidth(width);
  addPermanentWidget(frame, 1);
  frame->show();
}

int PanelStatusBar::addTextPanel(int width, TextStyle style) {
  auto* l = new QLabel(this);
  // Numbered before the panel is stored, so the name carries the same index the method returns.
  l->setObjectName(QStringLiteral("stbpainel%1").arg(panels_.size()));
  l->setFrameShape(style.bevel ? QFrame::StyledPanel : QFrame::NoFrame);
  if (style.centred) l->setAlignment(Qt::AlignCenter);
  if (style.bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
  if (style.color.isValid()) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, style.color);
    l->setPalette(p);
  }
  // Must come before the push_back: place treats the last stored panel as the previous one.
  place(l, width);
  panels_.push_back({l, l, nullptr});
  return panelCount() - 1;
}

int PanelStatusBar::addControlPanel(int width, QWidget* control) {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("stbpainel%1").arg(panels_.size()));
  frame->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);
  // The control now belongs to the frame, and the frame to the bar, so it is destroyed with them.
  control->setParent(frame);
  layout->addWidget(control);
  place(frame, width);
  panels_.push_back({frame, nullptr, control});
  return panelCount() - 1;
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
  if (panel >= 0 && panel < panelCount() && panels_[static_cast<std::size_t>(panel)].label)
    panels_[static_cast<std::size_t>(panel)].label->setText(text);
}

// A container panel has no label and gives an empty string, as an index out of range does.
QString PanelStatusBar::panelText(int panel) const {
  if (panel < 0 || panel >= panelCount() || !panels_[static_cast<std::size_t>(panel)].label) return {};
  return panels_[static_cast<std::size_t>(panel)].label->text();
}

QWidget* PanelStatusBar::panelWidget(int panel) const {
  if (panel < 0 || panel >= panelCount()) return nullptr;
  const Panel& p = panels_[static_cast<std::size_t>(panel)];
  return p.label ? static_cast<QWidget*>(p.label) : p.control;
}

}  // namespace orvane::platform::widgets
