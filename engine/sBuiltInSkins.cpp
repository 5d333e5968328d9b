/*
 * Returns the skins compiled into the program, one entry per linked-in archive, holding its
 * address and its size in bytes.
 */
#include "engine/sBuiltInSkins.h"

// Defined elsewhere in the link, each paired with its length.
extern const unsigned char VespiraLightArchive[];
extern const unsigned long VespiraLightArchive_size;
extern const unsigned char VespiraDarkArchive[];
extern const unsigned long VespiraDarkArchive_size;

TsStoredSkins BuiltInSkins()
{
    TsStoredSkins skins;
    skins.Add("Vespira Light (internal)").CompiledData = {VespiraLightArchive, VespiraLightArchive_size};
    skins.Add("Vespira Dark (internal)").CompiledData = {VespiraDarkArchive, VespiraDarkArchive_size};
    return skins;
}
