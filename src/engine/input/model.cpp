/*
 * Loads the packages every model has, each from the file its name-file line names, resolved
 * against the working directory. DIS is read first because BAS6, LPF and OC take its grid; PCG
 * follows, and OC is read only when the name file lists it. Each TextFile lives in its own block,
 * so its in-memory text is released before the next package is opened.
 */
#include "engine/input/model.h"

#include "engine/input/bas_reader.h"
#include "engine/input/dis_reader.h"
#include "engine/input/input_error.h"
#include "engine/input/lpf_reader.h"
#include "engine/input/oc_reader.h"
#include "engine/input/pcg_reader.h"

namespace veldra::engine {

namespace {

TextFile openPackage(const Model& model, const std::string& type, bool required) {
    const NameFileEntry* entry = model.nameFile.find(type);
    if (!entry) {
        if (required) {
            throw InputError(model.nameFile.displayName, 0,
                             "the name file has no " + type + " line");
        }
        throw std::logic_error("optional package opened without a check");
    }
    return openListedFile(model, *entry);
}

} // namespace

// The entry's file name also serves as the display name, so messages name the file as the name
// file writes it rather than as the joined path.
TextFile openListedFile(const Model& model, const NameFileEntry& entry) {
    return TextFile(model.workingDirectory / entry.fileName, entry.fileName);
}

Model loadModel(const NameFile& nameFile, const std::filesystem::path& workingDirectory,
                ArrayReader& arrays) {
    Model model;
    model.nameFile = nameFile;
    model.workingDirectory = workingDirectory;
    {
        TextFile in = openPackage(model, "DIS", true);
        model.dis = readDis(in, arrays);
    }
    {
        TextFile in = openPackage(model, "BAS6", true);
        model.bas = readBas(in, arrays, model.dis);
    }
    {
        TextFile in = openPackage(model, "LPF", true);
        model.lpf = readLpf(in, arrays, model.dis);
    }
    {
        TextFile in = openPackage(model, "PCG", true);
        model.pcg = readPcg(in);
    }
    // OC is optional. Once find shows it is present, it is opened as required.
    if (nameFile.find("OC")) {
        TextFile in = openPackage(model, "OC", true);
        model.oc = readOc(in, model.dis);
    }
    return model;
}

} // namespace veldra::engine
