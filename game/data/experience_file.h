// experience.json: the experience table, ExpData.
#pragma once
#include <string_view>

#include "game/data/data_reader.h"
#include "toolkit/gameplay/economy/exp_data.h"

// Throws DataFault at the first bad entry; ParseExpData runs it inside ReadDataFile, which catches
// that.
QVGameplay::ExpData ReadExpData(DataValue root);
DataResult<QVGameplay::ExpData> ParseExpData(std::string_view text, std::string_view fileName);
