<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT" sourcelanguage="en">
<context>
    <name>Errors</name>
    <message>
        <location filename="../src/credits/rxtimer.cpp" line="153"/>
        <source>Not enough timers available</source>
        <translation>Timer disponibili insufficienti</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="38"/>
        <source>Invalid bitmap: %1</source>
        <translation>Bitmap non valida: %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="87"/>
        <source>unsupported info header size %1</source>
        <translation>dimensione dell&apos;intestazione non supportata: %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="102"/>
        <source>height %1</source>
        <translation>altezza %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="124"/>
        <source>size %1 × %2</source>
        <translation>dimensioni %1 × %2</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="128"/>
        <source>%1 bits per pixel</source>
        <translation>%1 bit per pixel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="137"/>
        <source>run-length compression %1 with %2 bits per pixel</source>
        <translation>compressione RLE %1 con %2 bit per pixel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="141"/>
        <source>a compressed image can&apos;t be top-down</source>
        <translation>un&apos;immagine compressa non può essere memorizzata dall&apos;alto in basso</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="146"/>
        <source>bit fields with %1 bits per pixel</source>
        <translation>campi di bit con %1 bit per pixel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="151"/>
        <source>unsupported compression %1</source>
        <translation>compressione %1 non supportata</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="186"/>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="483"/>
        <source>%1 × %2 pixels is too large</source>
        <translation>%1 × %2 pixel sono troppi</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="353"/>
        <source>%1 × %2 pixels can&apos;t come from %3 bytes of compressed data (at most %4 pixels)</source>
        <translation>%1 × %2 pixel non possono venire da %3 byte di dati compressi (al massimo %4 pixel)</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="432"/>
        <source>the image does not start with &quot;BM&quot;</source>
        <translation>l&apos;immagine non comincia con «BM»</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="473"/>
        <source>pixel data offset %1 lies inside the headers (%2 bytes)</source>
        <translation>la posizione dei dati dei pixel, %1, cade dentro le intestazioni (%2 byte)</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="492"/>
        <source>%1 bytes of pixel data for %2 rows of %3 bytes</source>
        <translation>%1 byte di dati dei pixel per %2 righe di %3 byte</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="644"/>
        <source>A %1 × %2 bitmap is too large for the BMP format</source>
        <translation>Una bitmap di %1 × %2 è troppo grande per il formato BMP</translation>
    </message>
    <message>
        <location filename="../src/framework/text/convert.cpp" line="39"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» non è un numero intero valido</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="41"/>
        <source>Operation aborted</source>
        <translation>Operazione interrotta</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="61"/>
        <source>Cannot open file %1</source>
        <translation>Impossibile aprire il file %1</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="68"/>
        <source>Cannot create file %1</source>
        <translation>Impossibile creare il file %1</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="72"/>
        <source>Cannot create file %1: %2</source>
        <translation>Impossibile creare il file %1: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="82"/>
        <source>File %1 is too large: more than %2 MB</source>
        <translation>Il file %1 è troppo grande: più di %2 MB</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="89"/>
        <source>Stream write error</source>
        <translation>Errore di scrittura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="93"/>
        <source>Stream write error: %1: %2</source>
        <translation>Errore di scrittura: %1: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="110"/>
        <source>File %1 has too many lines: more than %2</source>
        <translation>Il file %1 ha troppe righe: più di %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="117"/>
        <source>Stream read error</source>
        <translation>Errore di lettura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="132"/>
        <source>Cannot find the data folder: the home folder is unknown</source>
        <translation>Impossibile trovare la cartella dei dati: la cartella personale è sconosciuta</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="139"/>
        <source>List index out of bounds (%1)</source>
        <translation>Indice dell&apos;elenco fuori dai limiti (%1)</translation>
    </message>
    <message>
        <location filename="../src/framework/text/profiletext.cpp" line="186"/>
        <source>Invalid section name &quot;%1&quot;</source>
        <translation>Nome di sezione non valido: «%1»</translation>
    </message>
    <message>
        <location filename="../src/framework/text/profiletext.cpp" line="189"/>
        <source>Invalid key name &quot;%1&quot;</source>
        <translation>Nome di chiave non valido: «%1»</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="18"/>
        <source>no space left on device</source>
        <translation>spazio esaurito sul dispositivo</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="20"/>
        <source>disk quota exceeded</source>
        <translation>quota del disco superata</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="22"/>
        <source>permission denied</source>
        <translation>permesso negato</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="23"/>
        <source>operation not permitted</source>
        <translation>operazione non permessa</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="24"/>
        <source>read-only file system</source>
        <translation>file system in sola lettura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="25"/>
        <source>input/output error</source>
        <translation>errore di input/output</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="26"/>
        <source>file too large</source>
        <translation>file troppo grande</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="27"/>
        <source>too many open files</source>
        <translation>troppi file aperti</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="28"/>
        <source>too many open files in system</source>
        <translation>troppi file aperti nel sistema</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="29"/>
        <source>no such file or directory</source>
        <translation>file o directory inesistente</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="30"/>
        <source>not a directory</source>
        <translation>non è una directory</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="31"/>
        <source>is a directory</source>
        <translation>è una directory</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="32"/>
        <source>file name too long</source>
        <translation>nome di file troppo lungo</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="33"/>
        <source>cannot allocate memory</source>
        <translation>impossibile allocare memoria</translation>
    </message>
    <message>
        <location filename="../src/skin/rgndata.cpp" line="90"/>
        <source>The region has too many rectangles</source>
        <translation>La regione ha troppi rettangoli</translation>
    </message>
    <message>
        <location filename="../src/skin/vscliprect.cpp" line="21"/>
        <source>Cannot assign a %1 to a TVsClipRect</source>
        <translation>Impossibile assegnare un %1 a un TVsClipRect</translation>
    </message>
    <message>
        <location filename="../src/skin/vsgraphics.cpp" line="118"/>
        <source>Invalid file format.</source>
        <translation>Formato di file non valido.</translation>
    </message>
    <message>
        <location filename="../src/skin/vsini.cpp" line="118"/>
        <source>the settings would be larger than %1 MB, which cannot be read back</source>
        <translation>le impostazioni supererebbero %1 MB e non si potrebbero più rileggere</translation>
    </message>
    <message>
        <location filename="../src/skin/vsini.h" line="18"/>
        <source>Cannot lock file %1: another program is writing it</source>
        <translation>Impossibile bloccare il file %1: un altro programma lo sta scrivendo</translation>
    </message>
    <message>
        <location filename="../src/skin/vssettings.cpp" line="18"/>
        <source>&apos;%1&apos; is not a valid rectangle</source>
        <translation>«%1» non è un rettangolo valido</translation>
    </message>
    <message>
        <location filename="../src/skin/vsskin.cpp" line="73"/>
        <source>TVsSkin needs to be placed on a form.</source>
        <translation>TVsSkin va posto su un form.</translation>
    </message>
    <message>
        <location filename="../src/skin/vsskingraphiccontrol.cpp" line="21"/>
        <source>Control needs to be placed on a TVsSkin component.</source>
        <translation>Il controllo va posto su un componente TVsSkin.</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="16"/>
        <source>Cannot lock file %1: another copy of the program is using it</source>
        <translation>Impossibile bloccare il file %1: un&apos;altra copia del programma lo sta usando</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="27"/>
        <source>it is the verse library</source>
        <translation>è la raccolta dei versetti</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="36"/>
        <source>%1 is not a verse deck</source>
        <translation>%1 non è un mazzo di versetti</translation>
    </message>
</context>
</TS>
