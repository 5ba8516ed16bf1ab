// The places the model keeps for its boxes and nodes. The model file holds a
// position in a field of four characters, so no position may pass 9999: a
// larger one would be cut to 9999 on saving and the diagram read back would
// not be the one saved. Everything that places an object (the canvas, the
// layout, the import, the star schema) keeps within 0..MODEL_POSITION_MAX.
#pragma once

constexpr int MODEL_POSITION_MAX = 9999;
