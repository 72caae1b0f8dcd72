/*
 * Finds a profile by its exact name, case included: "VGA" gives none. The caller gets a copy.
 */
#include "platform/pc/adapter_profile.hpp"

namespace platform::pc {

std::optional<AdapterProfile> profile_named(std::string_view name) {
    for (const AdapterProfile& profile : all_profiles) {
        if (profile.name == name) {
            return profile;
        }
    }
    return std::nullopt;
}

}  // namespace platform::pc
