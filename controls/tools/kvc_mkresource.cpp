// kvc_mkresource <source.txt> <resource.kvc>
// Makes the item-stream resource of a string list from its text source (see
// controls/kvcresources.h for both forms).
#include "controls/kvcresources.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kvc_mkresource <source.txt> <resource.kvc>\n";
        return 2;
    }
    try {
        std::ifstream input(argv[1], std::ios::binary);
        if (!input)
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        std::ostringstream text;
        text << input.rdbuf();
        kvc::TKvcStringList list;
        kvc::StringListFromSource(text.str(), list);
        plat::TMemoryStream stream;
        kvc::SaveItemStreamResource(list, stream);
        stream.SaveToFile(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
