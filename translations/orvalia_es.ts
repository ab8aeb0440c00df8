<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="it_IT">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/app/commandline.cpp" line="25"/>
        <source>Uso: orvalia [--help | --version]

Mostra un versetto della Bibbia a ogni avvio. I versetti escono da un mazzo
mescolato: nessuno torna finché non sono stati mostrati tutti.

  --help     mostra questo aiuto ed esce
  --version  mostra la versione ed esce

Cartella dei dati (versetti VRDAT.VLN, mazzo VCURR.IX, carattere DUT766I.TTF):
  %1
</source>
        <translation>Uso: orvalia [--help | --version]

Muestra un versículo de la Biblia en cada inicio. Los versículos salen de
un mazo barajado: ninguno se repite hasta que se hayan mostrado todos.

  --help     muestra esta ayuda y sale
  --version  muestra la versión y sale

Carpeta de datos (versículos VRDAT.VLN, mazo VCURR.IX, fuente DUT766I.TTF):
  %1
</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <location filename="../src/app/aboutboxaccess.cpp" line="13"/>
        <source>Icona del programma</source>
        <translation>Icono del programa</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxaccess.cpp" line="14"/>
        <source>Riconoscimenti</source>
        <translation>Créditos</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="19"/>
        <source>%1 - versione %2</source>
        <translation>%1 - versión %2</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="44"/>
        <source>Programma di letture quotidiane di versetti tratti</source>
        <translation>Programa de lecturas diarias de versículos</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="45"/>
        <source>dalla Bibbia, la Parola di Dio.</source>
        <translation>tomados de la Biblia, la Palabra de Dios.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="47"/>
        <source>I versetti vengono mostrati in ordine casuale, e</source>
        <translation>Los versículos se muestran en orden aleatorio</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="48"/>
        <source>sono tratti principalmente dal Nuovo Testamento.</source>
        <translation>y proceden sobre todo del Nuevo Testamento.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="54"/>
        <source>Copyright © 2026 gli autori di Orvalia</source>
        <translation>Copyright © 2026 los autores de Orvalia</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="56"/>
        <source>Il testo dei versetti è pubblicato su:</source>
        <translation>El texto de los versículos se publica en:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="59"/>
        <source>Grazie a eBible.org, che diffonde il testo della</source>
        <translation>Gracias a eBible.org, que difunde el texto de</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="60"/>
        <source>Riveduta in formato digitale: https://ebible.org</source>
        <translation>la Riveduta en formato digital: https://ebible.org</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="64"/>
        <source>Le citazioni sono tratte dalla seguente traduzione:</source>
        <translation>Las citas proceden de la siguiente traducción:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="67"/>
        <source>(1927), revisione curata da Giovanni Luzzi,</source>
        <translation>(1927), revisión a cargo de Giovanni Luzzi,</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="68"/>
        <source>di dominio pubblico</source>
        <translation>de dominio público</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="70"/>
        <source>Testo digitale ita1927 distribuito da eBible.org</source>
        <translation>Texto digital ita1927 distribuido por eBible.org</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="71"/>
        <source>con il contributo della Società Biblica in Italia:</source>
        <translation>con la ayuda de la Sociedad Bíblica en Italia:</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="72"/>
        <source>452 versetti scelti per il programma</source>
        <translation>452 versículos elegidos para el programa</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="73"/>
        <source>e l&apos;intera Bibbia, 31.102 versetti</source>
        <translation>y la Biblia entera, 31.102 versículos</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="75"/>
        <source>Il carattere dei versetti deriva da Gentium Plus</source>
        <translation>La fuente de los versículos deriva de Gentium Plus</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="77"/>
        <source>SIL Open Font License, versione 1.1</source>
        <translation>SIL Open Font License, versión 1.1</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="85"/>
        <source> Informazioni sul programma</source>
        <translation> Acerca de Orvalia</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="122"/>
        <source>Questo programma è gratuito.</source>
        <translation>Este programa es gratuito.</translation>
    </message>
    <message>
        <location filename="../src/app/aboutboxlayout.cpp" line="157"/>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TAdvice</name>
    <message>
        <location filename="../src/app/advice.cpp" line="28"/>
        <source>La raccolta dei versetti è troppo grande per Orvalia: mettere al suo posto una raccolta più piccola.</source>
        <translation>La colección de versículos es demasiado grande para Orvalia: ponga en su lugar una colección más pequeña.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="30"/>
        <source>Orvalia legge i versetti da questo file, uno per riga (riferimento, asterisco, testo). Avviato dal menu delle applicazioni o con il comando orvalia, Orvalia vi copia da sé la raccolta predefinita; si può anche copiare lì una raccolta propria.</source>
        <translation>Orvalia lee los versículos de este archivo, uno por línea (referencia, asterisco, texto). Si se inicia desde el menú de aplicaciones o con la orden orvalia, Orvalia copia allí por sí mismo su colección predeterminada; también puede copiar allí una colección propia.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="37"/>
        <source>Un&apos;altra copia di Orvalia sta usando il mazzo: chiuderla, poi avviare di nuovo Orvalia.</source>
        <translation>Otra copia de Orvalia está usando el mazo: ciérrela y vuelva a iniciar Orvalia.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="40"/>
        <source>Il mazzo deve essere un file a sé: togliere il collegamento che lo rende tutt&apos;uno con la raccolta dei versetti, che resta com&apos;è; al prossimo avvio verrà mescolato un mazzo nuovo.</source>
        <translation>El mazo debe ser un archivo propio: quite el enlace que lo hace uno con la colección de versículos, que queda como está; el próximo inicio barajará un mazo nuevo.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="47"/>
        <source>Risolta la causa (il più delle volte un disco pieno), avviare di nuovo Orvalia; finché il mazzo non si può salvare torna lo stesso versetto. Il mazzo si può anche eliminare per cominciare un nuovo giro.</source>
        <translation>Una vez resuelta la causa (casi siempre un disco lleno), vuelva a iniciar Orvalia; mientras el mazo no se pueda guardar, volverá el mismo versículo. También puede eliminar el mazo para empezar una nueva ronda.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="51"/>
        <source>Il mazzo tiene i versetti ancora da mostrare: controllare che la sua cartella si possa scrivere e che il file non sia di sola lettura; finché non si può salvare torna lo stesso versetto. Il mazzo si può anche eliminare per cominciare un nuovo giro.</source>
        <translation>El mazo guarda los versículos que faltan por mostrar: compruebe que se pueda escribir en su carpeta y que el archivo no sea de solo lectura; mientras no se pueda guardar, volverá el mismo versículo. También puede eliminar el mazo para empezar una nueva ronda.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="65"/>
        <source>La voce di avvio automatico sta nella cartella %1: controllare che si possa scrivere, poi scegliere di nuovo la voce del menu.</source>
        <translation>La entrada de inicio automático está en la carpeta %1: compruebe que se pueda escribir en ella y vuelva a elegir la opción del menú.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="44"/>
        <source>Eliminare il mazzo (o il collegamento) per cominciare un nuovo giro: al prossimo avvio verrà mescolato dalla raccolta dei versetti.</source>
        <translation>Elimine el mazo (o el enlace) para empezar una nueva ronda: el próximo inicio barajará uno a partir de la colección de versículos.</translation>
    </message>
    <message>
        <location filename="../src/app/advice.cpp" line="55"/>
        <source>Il mazzo tiene i versetti ancora da mostrare e si può eliminare: al prossimo avvio ne verrà mescolato uno nuovo dalla raccolta dei versetti.</source>
        <translation>El mazo guarda los versículos que faltan por mostrar y se puede eliminar: el próximo inicio barajará uno nuevo a partir de la colección de versículos.</translation>
    </message>
</context>
<context>
    <name>TAutostart</name>
    <message>
        <location filename="../src/app/autostart.cpp" line="105"/>
        <source>Mostra un versetto della Bibbia a ogni accesso</source>
        <translation>Muestra un versículo de la Biblia en cada inicio de sesión</translation>
    </message>
</context>
<context>
    <name>TBibleChoice</name>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="171"/>
        <source>La Bibbia «%1» è protetta da una chiave che manca o non vale: la si sblocca con il programma che l&apos;ha installata.</source>
        <translation>La Biblia «%1» está protegida por una clave que falta o no es válida: se desbloquea con el programa que la instaló.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="176"/>
        <source>La Bibbia «%1» non dà nessun versetto: il modulo è incompleto o guasto. Installarlo di nuovo può rimediare.</source>
        <translation>La Biblia «%1» no da ningún versículo: el módulo está incompleto o dañado. Instalarlo de nuevo puede arreglarlo.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="181"/>
        <source>Non si può scrivere la raccolta di versetti in %1.</source>
        <translation>No se puede escribir la colección de versículos en %1.</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="184"/>
        <source>La Bibbia «%1» non si è potuta leggere: %2</source>
        <translation>No se pudo leer la Biblia «%1»: %2</translation>
    </message>
    <message>
        <location filename="../src/app/biblechoice.cpp" line="185"/>
        <source>il programma delle Bibbie si è fermato</source>
        <translation>el programa de las Biblias se detuvo</translation>
    </message>
</context>
<context>
    <name>Tfm</name>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="64"/>
        <source>Versetto</source>
        <translation>Versículo</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="65"/>
        <source>Riferimento</source>
        <translation>Referencia</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="66"/>
        <source>Notizie</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <location filename="../src/app/fmaccess.cpp" line="67"/>
        <source>Chiudi</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <location filename="../src/app/fmlayout.cpp" line="127"/>
        <source>Mostra informazioni riguardanti l&apos;autore del programma e le fonti citate</source>
        <translation>Muestra información sobre el autor del programa y las fuentes citadas</translation>
    </message>
    <message>
        <location filename="../src/app/fmlayout.cpp" line="142"/>
        <source>Cliccare qui per chiudere questa finestra</source>
        <translation>Haga clic aquí para cerrar esta ventana</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="36"/>
        <source>&amp;Copia il versetto</source>
        <translation>&amp;Copiar el versículo</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="41"/>
        <source>&amp;Mostra a ogni accesso</source>
        <translation>&amp;Mostrar en cada inicio de sesión</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="49"/>
        <source>Disponibile solo per il programma installato</source>
        <translation>Solo disponible para el programa instalado</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="51"/>
        <source>Mostra un versetto a ogni accesso al computer</source>
        <translation>Muestra un versículo cada vez que inicia sesión</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="64"/>
        <source>&amp;Bibbia</source>
        <translation>&amp;Biblia</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="73"/>
        <source>&amp;Informazioni sul programma…</source>
        <translation>&amp;Acerca de Orvalia…</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="79"/>
        <source>C&amp;hiudi</source>
        <translation>C&amp;errar</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="114"/>
        <source>%1: versetti scelti</source>
        <translation>%1: versículos escogidos</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="115"/>
        <source>%1: tutta la Bibbia</source>
        <translation>%1: toda la Biblia</translation>
    </message>
    <message>
        <location filename="../src/app/fmmenu.cpp" line="123"/>
        <source>Protetta da una chiave che manca</source>
        <translation>Protegida por una clave que falta</translation>
    </message>
</context>
</TS>
