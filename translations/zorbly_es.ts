<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>Gate</name>
        <message>
            <source>Type the number %1 in digits</source>
            <translation>Escriba el número %1 en cifras</translation>
        </message>
    </context>
    <context>
        <name>Prompts</name>
        <message>
            <source>Progress cannot be saved: there is no home folder this program may write to, so the installed puzzle books are played as they are.</source>
            <translation>No se puede guardar el progreso: no hay una carpeta personal donde este programa pueda escribir. Los libros de problemas instalados se juegan tal como están.</translation>
        </message>
        <message>
            <source> One Rook</source>
            <translation> Una torre</translation>
        </message>
        <message>
            <source>Setting piece move speed...</source>
            <translation>Ajusto la velocidad...</translation>
        </message>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Hecho</translation>
        </message>
        <message>
            <source>new</source>
            <translation>nuevo</translation>
        </message>
        <message>
            <source>Reset?</source>
            <translation>¿Empezar de nuevo?</translation>
        </message>
        <message>
            <source>It is Cheese-mate! Click on the board!</source>
            <translation>¡Queso mate! ¡Pulsa en el tablero!</translation>
        </message>
        <message>
            <source> Try again!</source>
            <translation> ¡Prueba otra vez!</translation>
        </message>
        <message>
            <source>No puzzles. Load a different book</source>
            <translation>No hay problemas. Elige otro libro.</translation>
        </message>
        <message>
            <source>Reset Cancelled</source>
            <translation>Todo sigue igual.</translation>
        </message>
        <message>
            <source>Re-setting all moves. Please wait...</source>
            <translation>Colocando todo otra vez...</translation>
        </message>
        <message>
            <source>Hooray! Let's do it again!</source>
            <translation>¡Hurra! ¡Otra vez!</translation>
        </message>
        <message>
            <source> One Knight</source>
            <translation> Un caballo</translation>
        </message>
        <message>
            <source> One Bishop too</source>
            <translation> Un alfil también</translation>
        </message>
        <message>
            <source> One Queen</source>
            <translation> Una dama</translation>
        </message>
        <message>
            <source> And one King</source>
            <translation> Y un rey</translation>
        </message>
        <message>
            <source> Another Bishop true</source>
            <translation> Otro alfil más</translation>
        </message>
        <message>
            <source> And there is a Pawn</source>
            <translation> Y aquí hay un peón</translation>
        </message>
        <message>
            <source> another Pawn...</source>
            <translation> otro peón...</translation>
        </message>
        <message>
            <source> another Pawn</source>
            <translation> otro peón</translation>
        </message>
        <message>
            <source> another Pawn makes four</source>
            <translation> otro peón, ya son cuatro</translation>
        </message>
        <message>
            <source>  another Pawn</source>
            <translation>  otro peón</translation>
        </message>
        <message>
            <source>   another Pawn</source>
            <translation>   otro peón</translation>
        </message>
        <message>
            <source>    another Pawn</source>
            <translation>    otro peón</translation>
        </message>
        <message>
            <source>     another Pawn</source>
            <translation>     otro peón</translation>
        </message>
        <message>
            <source> Now you have set-up a chess board!</source>
            <translation> ¡Ya tienes el tablero listo!</translation>
        </message>
        <message>
            <source> Click on the piece that eats the cheese!</source>
            <translation> ¡Pulsa la pieza que se come el queso!</translation>
        </message>
        <message>
            <source> Great!</source>
            <translation> ¡Genial!</translation>
        </message>
    </context>
    <context>
        <name>zorbly::GateDialog</name>
        <message>
            <source>For grown-ups</source>
            <translation>Para adultos</translation>
        </message>
        <message>
            <source>Not quite. Here is another one.</source>
            <translation>Casi. Aquí tiene otro.</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ProgressGrid</name>
        <message>
            <source>On</source>
            <translation>Nº</translation>
        </message>
        <message>
            <source>click to change</source>
            <translation>pulsar para cambiar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::PuzzleWindow</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
    </context>
    <context>
        <name>zorbly::ReportWindow</name>
        <message>
            <source>%1 min</source>
            <translation>%1 min</translation>
        </message>
        <message>
            <source>%1 h %2 min</source>
            <translation>%1 h %2 min</translation>
        </message>
        <message>
            <source>Report</source>
            <translation>Informe</translation>
        </message>
        <message>
            <source>Report: %1</source>
            <translation>Informe: %1</translation>
        </message>
        <message>
            <source>Save as PDF...</source>
            <translation>Guardar como PDF...</translation>
        </message>
        <message>
            <source>How the puzzles are going</source>
            <translation>Cómo van los problemas</translation>
        </message>
        <message>
            <source>How %1 is doing</source>
            <translation>Cómo le va a %1</translation>
        </message>
        <message>
            <source>Played on 1 day</source>
            <translation>Jugado 1 día</translation>
        </message>
        <message>
            <source>Played on %1 days</source>
            <translation>Jugado %1 días</translation>
        </message>
        <message>
            <source>1 puzzle done</source>
            <translation>1 problema resuelto</translation>
        </message>
        <message>
            <source>%1 puzzles done</source>
            <translation>%1 problemas resueltos</translation>
        </message>
        <message>
            <source>%1, %2 in all; %3.</source>
            <translation>%1, %2 en total; %3.</translation>
        </message>
        <message>
            <source>Books</source>
            <translation>Libros</translation>
        </message>
        <message>
            <source>The last four weeks</source>
            <translation>Las últimas cuatro semanas</translation>
        </message>
        <message>
            <source>The hardest puzzles</source>
            <translation>Los problemas más difíciles</translation>
        </message>
        <message>
            <source>Kinds of mate</source>
            <translation>Tipos de mate</translation>
        </message>
        <message>
            <source>Book</source>
            <translation>Libro</translation>
        </message>
        <message>
            <source>At the first try</source>
            <translation>Al primer intento</translation>
        </message>
        <message>
            <source>After a miss</source>
            <translation>Tras un fallo</translation>
        </message>
        <message>
            <source>With Show Me</source>
            <translation>Con «Ayuda»</translation>
        </message>
        <message>
            <source>Still open</source>
            <translation>Pendientes</translation>
        </message>
        <message>
            <source>Book %1</source>
            <translation>Libro %1</translation>
        </message>
        <message>
            <source>%1, book %2</source>
            <translation>%1, libro %2</translation>
        </message>
        <message>
            <source>Minutes played</source>
            <translation>Minutos de juego</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>minutos</translation>
        </message>
        <message>
            <source>Puzzles done</source>
            <translation>Problemas resueltos</translation>
        </message>
        <message>
            <source>puzzles</source>
            <translation>problemas</translation>
        </message>
        <message>
            <source>%1 to %2, today on the right.</source>
            <translation>Del %1 al %2, hoy a la derecha.</translation>
        </message>
        <message>
            <source>None yet: every puzzle played so far was found at the first try.</source>
            <translation>Ninguno todavía: cada problema jugado se resolvió al primer intento.</translation>
        </message>
        <message>
            <source>Book %1, puzzle %2</source>
            <translation>Libro %1, problema %2</translation>
        </message>
        <message>
            <source>1 miss</source>
            <translation>1 fallo</translation>
        </message>
        <message>
            <source>%1 misses</source>
            <translation>%1 fallos</translation>
        </message>
        <message>
            <source>Show Me once</source>
            <translation>«Ayuda» una vez</translation>
        </message>
        <message>
            <source>Show Me %1 times</source>
            <translation>«Ayuda» %1 veces</translation>
        </message>
        <message>
            <source>Kind of mate</source>
            <translation>Tipo de mate</translation>
        </message>
        <message>
            <source>Done</source>
            <translation>Resueltos</translation>
        </message>
        <message>
            <source>How it goes</source>
            <translation>Cómo va</translation>
        </message>
        <message>
            <source>%1 %</source>
            <translation>%1 %</translation>
        </message>
        <message>
            <source>goes well</source>
            <translation>va bien</translation>
        </message>
        <message>
            <source>getting there</source>
            <translation>casi</translation>
        </message>
        <message>
            <source>needs practice</source>
            <translation>necesita práctica</translation>
        </message>
        <message>
            <source>The page size cannot be set.</source>
            <translation>No se puede fijar el tamaño de página.</translation>
        </message>
        <message>
            <source>%1 cannot be written.</source>
            <translation>No se puede escribir %1.</translation>
        </message>
        <message>
            <source>Zorbly Chess report</source>
            <translation>Informe de Zorbly Chess</translation>
        </message>
        <message>
            <source>%1 report</source>
            <translation>Informe de %1</translation>
        </message>
        <message>
            <source>Save as PDF</source>
            <translation>Guardar como PDF</translation>
        </message>
        <message>
            <source>PDF files (*.pdf)</source>
            <translation>Archivos PDF (*.pdf)</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmAbout</name>
        <message>
            <source>Version %1.%2.%3</source>
            <translation>Versión %1.%2.%3</translation>
        </message>
        <message>
            <source>About Zorbly Chess</source>
            <translation>Acerca de Zorbly Chess</translation>
        </message>
        <message>
            <source>A Childs Introduction to Chess</source>
            <translation>El ajedrez para niños</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>&amp;System Info...</source>
            <translation>&amp;Sistema...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowser</name>
        <message>
            <source>Working...</source>
            <translation>Un momento...</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmBrowserMain</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <translation>&amp;Atrás</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>Estado</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmCheese</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Velocidad</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Opciones</translation>
        </message>
        <message>
            <source>&amp;FeedBack</source>
            <translation>&amp;Comentarios</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Acerca &amp;de</translation>
        </message>
        <message>
            <source>Play Zorbly Chess</source>
            <translation>Jugar a Zorbly</translation>
        </message>
        <message>
            <source>&amp;Opening Song</source>
            <translation>&amp;Bienvenida</translation>
        </message>
        <message>
            <source>&amp;Setup Song</source>
            <translation>&amp;Colocar piezas</translation>
        </message>
        <message>
            <source>Zorbly Song</source>
            <translation>Canción Zorbly</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmDocument</name>
        <message>
            <source>Document %1</source>
            <translation>Documento %1</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmGetSpeed</name>
        <message>
            <source>Options</source>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>Piece Drag Speed</source>
            <translation>Velocidad de las piezas</translation>
        </message>
        <message>
            <source>Seconds to wait</source>
            <translation>Segundos de espera</translation>
        </message>
        <message>
            <source>&amp;Faster</source>
            <translation>Más &amp;rápido</translation>
        </message>
        <message>
            <source>&amp;Slower</source>
            <translation>Más &amp;lento</translation>
        </message>
        <message>
            <source>&amp;Default</source>
            <translation>&amp;Normal</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>&amp;Cerrar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmOpeningSong</name>
        <message>
            <source>Opening Song</source>
            <translation>Canción de inicio</translation>
        </message>
        <message>
            <source>Play</source>
            <translation>Reproducir</translation>
        </message>
        <message>
            <source>End</source>
            <translation>Fin</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmPickPiece</name>
        <message>
            <source>&amp;File</source>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>&amp;Exit</source>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>&amp;Speed</source>
            <translation>&amp;Velocidad</translation>
        </message>
        <message>
            <source>&amp;Reset</source>
            <translation>&amp;Reiniciar</translation>
        </message>
        <message>
            <source>&amp;Print</source>
            <translation>&amp;Imprimir</translation>
        </message>
        <message>
            <source>&amp;Options</source>
            <translation>&amp;Opciones</translation>
        </message>
        <message>
            <source>&amp;About</source>
            <translation>Acerca &amp;de</translation>
        </message>
        <message>
            <source>Show Me</source>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
        </message>
        <message>
            <source>Hide</source>
            <translation>Ocultar</translation>
        </message>
    </context>
    <context>
        <name>zorbly::frmSplash</name>
        <message>
            <source>Zorbly Chess</source>
            <translation>Zorbly Chess</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Empezar</translation>
        </message>
        <message>
            <source>Quit</source>
            <translation>Salir</translation>
        </message>
    </context>
</TS>
