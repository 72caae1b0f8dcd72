#include "platform/dos/kept_copies.hpp"
#include "platform/pc/pc.hpp"
#include "platform/host_file_view.hpp"
#include "track/track_image.hpp"
#include <sys/stat.h>
#include <filesystem>
