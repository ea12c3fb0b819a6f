#include "fourbandkinds.h"

#include <stdexcept>
#include <string>

namespace {

int pageWithKey(std::span<const CommandDecl* const> order, std::string_view key)
{
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->settingsKey == key)
            return static_cast<int>(i);
    throw std::logic_error("no command with the settings key " + std::string(key));
}

} // namespace

FourBandKinds fourBandKinds(std::span<const CommandDecl* const> order)
{
    const int configuration = pageWithKey(order, "Configuration");
    const BitField band = order[static_cast<std::size_t>(configuration)]->field("b").field();
    return {FrequencyPageKind{pageWithKey(order, "Frequency"), configuration, band, fourBands()},
        prescaledDatarateKind(pageWithKey(order, "Datarate")), offsetModeAfcKind(pageWithKey(order, "AFC"), configuration, band)};
}
