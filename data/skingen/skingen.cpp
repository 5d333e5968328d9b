// Generates a built-in skin from its style file: the skin folder (options
// file, master bitmap, glow images) and, when asked, its packed archive, with
// its entries stored rather than compressed: the archive is compiled into the
// program, which unpacks it at every start.
//
//   skingen STYLE.ini FOLDER [ARCHIVE.vpk]

#include "data/skingen/TSkinBuilder.h"
#include "graphics/BmpWriter.h"
#include "graphics/PngWriter.h"
#include "skinfiles/ovSkinPack.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

TResult<> writeSkin(const TGeneratedSkin& skin, const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return TResult<>::Failure("cannot create " + folder);
    if (TResult<> saved = skin.Options.SaveToFile(folder + "/Options.dat"); !saved)
        return saved;
    for (const TGlowImage& glow : skin.Glows)
        if (TResult<> saved = SavePngFile(folder + "/" + glow.FileName, glow.Image, TPngAlpha::Keep); !saved)
            return saved;
    return SaveBmpFile(folder + "/" + MasterFileName, skin.Master);
}

int fail(const std::string& message)
{
    std::fprintf(stderr, "skingen: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: skingen STYLE.ini FOLDER [ARCHIVE.vpk]\n");
        return 2;
    }
    const std::string folder = argv[2];
    try {
        TSkinStyle style;
        if (TResult<> loaded = style.Load(argv[1]); !loaded)
            return fail(loaded.Error());
        if (TResult<> written = writeSkin(BuildSkin(style), folder); !written)
            return fail(written.Error());
        if (argc == 4)
            if (TResult<> packed = PackFolder(folder, argv[3], TPackMode::Stored); !packed)
                return fail(packed.Error());
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return 0;
}
