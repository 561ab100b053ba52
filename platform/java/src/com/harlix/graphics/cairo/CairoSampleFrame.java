package com.harlix.graphics.cairo;

import com.harlix.graphics.cairo.freetype.CairoFreeTypeFontSystem;
import com.harlix.graphics.render_commands.NativeRenderCommandExecutor;
import com.harlix.graphics.render_commands.RecordingAsyncListener;
import com.harlix.graphics.render_commands.RenderCommandStream;
import com.harlix.graphics.render_commands.SampleFrame;

/** Renders the sample frame through the Cairo executor into an off-screen image and saves it as PNG. */
public final class CairoSampleFrame {
    private static final int IMAGE = 1;
    private static final int FONT_FACE = 3;
    private static final int LISTENER = 5;

    private CairoSampleFrame() {}

    /** Renders the frame, saves it at the path and returns whether the save was reported complete. */
    public static boolean render(String path) throws ReflectiveOperationException {
        CairoFreeTypeFontSystem.init();
        long face = CairoFreeTypeFontSystem.loadFontFaceWithPath(SampleFrame.DEJAVU_SANS.toString());
        long executor = CairoGraphicsSystem.createNativeRenderCommandExecutor();
        try {
            NativeRenderCommandExecutor.registerResource(
                    executor, FONT_FACE, CairoFontFace.createNativeFontFace(face));
            RecordingAsyncListener listener = new RecordingAsyncListener();
            NativeRenderCommandExecutor.registerAsyncListener(executor, LISTENER, listener);
            RenderCommandStream s = new RenderCommandStream();
            s.command(39).i32(IMAGE).i32(SampleFrame.WIDTH).i32(SampleFrame.HEIGHT).i32(0); // off-screen
                                                                                            // image
            SampleFrame.draw(s, IMAGE, FONT_FACE);
            s.command(66).i32(IMAGE).string(path).i32(LISTENER); // save
            s.executeOn(executor);
            return listener.completedTasks() == 1;
        } finally {
            NativeRenderCommandExecutor.deleteNativeRenderCommandExecutor(executor);
            // The executor's resource stood for the face without owning it.
            CairoFontFace.destroyFont(face);
        }
    }
}
