// Moving a model to another database server. Every attribute's type becomes
// the closest type the target server offers, judged by what the type means
// on the model's current server (SQL Server's TIMESTAMP is a row version,
// Oracle's DATE holds a time of day, MySQL's FLOAT has single precision);
// lengths and precisions beyond the target's limits are clamped. Whatever
// the move loses is told, one line per change: an attribute's type, a length,
// a delete rule the target cannot declare.
//
// The server dialog changes the server of an empty model only; this is the
// way to change that of a populated one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Converts the current model to `server` and sets it as the stamp's server.
// False, with nothing changed, when `server` is not one of the servers of
// cServerCatalogue. `losses` (if given) receives one line for each change
// that loses something, in repository order, then relationship order;
// converting to the model's own server changes nothing and loses nothing.
bool ConvertModel(int32_t server, std::vector<std::string>* losses);

// The type id, length and decimals an attribute of (typeId, length,
// decimals) on server `from` takes on server `to`, and what is lost (empty
// when nothing). Ids outside the catalogue are kept, and reported.
struct cTypeConversion {
  int16_t typeId = 0;
  int16_t length = 0;
  int16_t decimals = 0;
  std::string loss;
};
cTypeConversion ConvertType(int16_t typeId, int16_t length, int16_t decimals, int32_t from,
                            int32_t to);
