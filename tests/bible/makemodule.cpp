// Makes a small SWORD Bible module for the helper's tests, through
// libsword itself, so that libsword reads it back as it reads any module.
//
//   makemodule FOLDER [--cipher KEY]
//
// Reads verses from standard input, one a line: an OSIS reference
// ("Gen.1.1"), a tab, and the entry's raw text as the module should hold
// it. A line "Gen.1.2<TAB>=Gen.1.1" links the first verse to the second's
// entry, as modules do with verses they keep together. Writes a zText
// module (compressed by chapter) in the KJV versification into FOLDER; with
// --cipher its blocks are enciphered with KEY, as the SWORD Project's own
// tools encipher modules. The module's configuration is left to the test.

#include <cipherfil.h>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <versekey.h>
#include <zipcomprs.h>
#include <ztext.h>

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--cipher")) {
        std::cerr << "usage: makemodule FOLDER [--cipher KEY]\n";
        return 1;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || sword::zText::createModule(folder.c_str(), CHAPTERBLOCKS) != 0) {
        std::cerr << "makemodule: cannot create a module in " << folder << "\n";
        return 1;
    }
    {
        // The module does not own its filter, and uses it as it writes its
        // last block on destruction: the filter outlives it.
        const std::unique_ptr<sword::CipherFilter> cipher(
            argc == 4 ? new sword::CipherFilter(argv[3]) : nullptr);
        sword::zText module(folder.c_str(), nullptr, nullptr, CHAPTERBLOCKS,
                            new sword::ZipCompress());
        if (cipher)
            module.addRawFilter(cipher.get());
        sword::VerseKey verse;
        std::string line;
        while (std::getline(std::cin, line)) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            verse.setText(line.substr(0, tab).c_str());
            module.setKey(verse);
            const std::string text = line.substr(tab + 1);
            if (!text.empty() && text[0] == '=') {
                sword::VerseKey source;
                source.setText(text.substr(1).c_str());
                module.linkEntry(&source);
            } else {
                module.setEntry(text.c_str(), static_cast<long>(text.size()));
            }
        }
    }
    return 0;
}
