// Sizes of the canvas's boxes estimated from the model's texts, for placing a
// model where no window measures it: a reverse-engineered script and a
// generated star schema, in the view the program opens a model in (physical,
// attribute level) with its default fonts. The estimate is a little larger
// than the drawn box, so that boxes placed by it never overlap when drawn.
#pragma once

#include <string>

#include "layout/arrange.h"

struct cEntity;
struct cStamp;

// The box of `entity`: its table name as title over one row per column, "NAME:  TYPE".
cLayoutSize EstimateBoxSize(const cEntity& entity);
// The stamp box: its seven labelled lines in three blocks.
cLayoutSize EstimateStampSize(const cStamp& stamp);
// The width in pixels of `text` (model bytes) in the canvas's default font, bold for titles.
int EstimateTextWidth(const std::string& text, bool bold);

// Places a newly made model by the layout with the estimated sizes when it has
// relationships; a model without any keeps the places it was made with, as it
// does when the layout refuses (false, and `reason` if given says why).
bool PlaceNewModel(std::string* reason = nullptr);
