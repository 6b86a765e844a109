#pragma once

class QWidget;

namespace orvane::app::view {

// The edits' colours: light yellow (255, 255, 147) while focused, white when
// left; an edit marked by an error is red until its text changes or it is left.
void corDeFoco(QWidget* edit, bool brancoAoSair = true);
void marcarErro(QWidget* edit);
void corNormal(QWidget* edit);

}  // namespace orvane::app::view
