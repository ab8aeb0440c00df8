<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="en">
<context>
    <name>Errors</name>
    <message>
        <location filename="../src/credits/rxtimer.cpp" line="153"/>
        <source>Not enough timers available</source>
        <translation>No hay suficientes temporizadores disponibles</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="38"/>
        <source>Invalid bitmap: %1</source>
        <translation>Mapa de bits no válido: %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="87"/>
        <source>unsupported info header size %1</source>
        <translation>tamaño de cabecera no admitido: %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="102"/>
        <source>height %1</source>
        <translation>altura %1</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="124"/>
        <source>size %1 × %2</source>
        <translation>tamaño %1 × %2</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="128"/>
        <source>%1 bits per pixel</source>
        <translation>%1 bits por píxel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="137"/>
        <source>run-length compression %1 with %2 bits per pixel</source>
        <translation>compresión RLE %1 con %2 bits por píxel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="141"/>
        <source>a compressed image can&apos;t be top-down</source>
        <translation>una imagen comprimida no puede guardarse de arriba abajo</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="146"/>
        <source>bit fields with %1 bits per pixel</source>
        <translation>campos de bits con %1 bits por píxel</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="151"/>
        <source>unsupported compression %1</source>
        <translation>compresión %1 no admitida</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="186"/>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="483"/>
        <source>%1 × %2 pixels is too large</source>
        <translation>%1 × %2 píxeles son demasiados</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="353"/>
        <source>%1 × %2 pixels can&apos;t come from %3 bytes of compressed data (at most %4 pixels)</source>
        <translation>%1 × %2 píxeles no pueden salir de %3 bytes de datos comprimidos (como mucho %4 píxeles)</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="432"/>
        <source>the image does not start with &quot;BM&quot;</source>
        <translation>la imagen no empieza por «BM»</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="473"/>
        <source>pixel data offset %1 lies inside the headers (%2 bytes)</source>
        <translation>la posición de los datos de píxeles, %1, cae dentro de las cabeceras (%2 bytes)</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="492"/>
        <source>%1 bytes of pixel data for %2 rows of %3 bytes</source>
        <translation>%1 bytes de datos de píxeles para %2 filas de %3 bytes</translation>
    </message>
    <message>
        <location filename="../src/framework/bitmap/bmpcodec.cpp" line="644"/>
        <source>A %1 × %2 bitmap is too large for the BMP format</source>
        <translation>Un mapa de bits de %1 × %2 es demasiado grande para el formato BMP</translation>
    </message>
    <message>
        <location filename="../src/framework/text/convert.cpp" line="39"/>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«%1» no es un número entero válido</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="41"/>
        <source>Operation aborted</source>
        <translation>Operación interrumpida</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="61"/>
        <source>Cannot open file %1</source>
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="68"/>
        <source>Cannot create file %1</source>
        <translation>No se puede crear el archivo %1</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="72"/>
        <source>Cannot create file %1: %2</source>
        <translation>No se puede crear el archivo %1: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="82"/>
        <source>File %1 is too large: more than %2 MB</source>
        <translation>El archivo %1 es demasiado grande: más de %2 MB</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="89"/>
        <source>Stream write error</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="93"/>
        <source>Stream write error: %1: %2</source>
        <translation>Error de escritura: %1: %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="110"/>
        <source>File %1 has too many lines: more than %2</source>
        <translation>El archivo %1 tiene demasiadas líneas: más de %2</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="117"/>
        <source>Stream read error</source>
        <translation>Error de lectura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="132"/>
        <source>Cannot find the data folder: the home folder is unknown</source>
        <translation>No se puede encontrar la carpeta de datos: la carpeta personal es desconocida</translation>
    </message>
    <message>
        <location filename="../src/framework/core/exceptions.h" line="139"/>
        <source>List index out of bounds (%1)</source>
        <translation>Índice de lista fuera de los límites (%1)</translation>
    </message>
    <message>
        <location filename="../src/framework/text/profiletext.cpp" line="186"/>
        <source>Invalid section name &quot;%1&quot;</source>
        <translation>Nombre de sección no válido: «%1»</translation>
    </message>
    <message>
        <location filename="../src/framework/text/profiletext.cpp" line="189"/>
        <source>Invalid key name &quot;%1&quot;</source>
        <translation>Nombre de clave no válido: «%1»</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="18"/>
        <source>no space left on device</source>
        <translation>no queda espacio en el dispositivo</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="20"/>
        <source>disk quota exceeded</source>
        <translation>cuota de disco superada</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="22"/>
        <source>permission denied</source>
        <translation>permiso denegado</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="23"/>
        <source>operation not permitted</source>
        <translation>operación no permitida</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="24"/>
        <source>read-only file system</source>
        <translation>sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="25"/>
        <source>input/output error</source>
        <translation>error de entrada/salida</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="26"/>
        <source>file too large</source>
        <translation>archivo demasiado grande</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="27"/>
        <source>too many open files</source>
        <translation>demasiados archivos abiertos</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="28"/>
        <source>too many open files in system</source>
        <translation>demasiados archivos abiertos en el sistema</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="29"/>
        <source>no such file or directory</source>
        <translation>no existe el archivo o el directorio</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="30"/>
        <source>not a directory</source>
        <translation>no es un directorio</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="31"/>
        <source>is a directory</source>
        <translation>es un directorio</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="32"/>
        <source>file name too long</source>
        <translation>nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <location filename="../src/framework/core/systemerror.cpp" line="33"/>
        <source>cannot allocate memory</source>
        <translation>no se puede asignar memoria</translation>
    </message>
    <message>
        <location filename="../src/skin/rgndata.cpp" line="90"/>
        <source>The region has too many rectangles</source>
        <translation>La región tiene demasiados rectángulos</translation>
    </message>
    <message>
        <location filename="../src/skin/vscliprect.cpp" line="21"/>
        <source>Cannot assign a %1 to a TVsClipRect</source>
        <translation>No se puede asignar un %1 a un TVsClipRect</translation>
    </message>
    <message>
        <location filename="../src/skin/vsgraphics.cpp" line="118"/>
        <source>Invalid file format.</source>
        <translation>Formato de archivo no válido.</translation>
    </message>
    <message>
        <location filename="../src/skin/vsini.cpp" line="118"/>
        <source>the settings would be larger than %1 MB, which cannot be read back</source>
        <translation>la configuración superaría los %1 MB y no se podría volver a leer</translation>
    </message>
    <message>
        <location filename="../src/skin/vsini.h" line="18"/>
        <source>Cannot lock file %1: another program is writing it</source>
        <translation>No se puede bloquear el archivo %1: otro programa lo está escribiendo</translation>
    </message>
    <message>
        <location filename="../src/skin/vssettings.cpp" line="18"/>
        <source>&apos;%1&apos; is not a valid rectangle</source>
        <translation>«%1» no es un rectángulo válido</translation>
    </message>
    <message>
        <location filename="../src/skin/vsskin.cpp" line="73"/>
        <source>TVsSkin needs to be placed on a form.</source>
        <translation>TVsSkin debe colocarse en un formulario.</translation>
    </message>
    <message>
        <location filename="../src/skin/vsskingraphiccontrol.cpp" line="21"/>
        <source>Control needs to be placed on a TVsSkin component.</source>
        <translation>El control debe colocarse en un componente TVsSkin.</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="16"/>
        <source>Cannot lock file %1: another copy of the program is using it</source>
        <translation>No se puede bloquear el archivo %1: otra copia del programa lo está usando</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="27"/>
        <source>it is the verse library</source>
        <translation>es la colección de versículos</translation>
    </message>
    <message>
        <location filename="../src/app/deckerrors.h" line="36"/>
        <source>%1 is not a verse deck</source>
        <translation>%1 no es un mazo de versículos</translation>
    </message>
</context>
</TS>
