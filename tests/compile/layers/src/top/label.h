// The menu's label, a unit the menu includes before the row: the circle
// through the row is then on the menu's second branch, so a walk that keeps
// the label's finished branch on its path names the label in the circle.
#pragma once
