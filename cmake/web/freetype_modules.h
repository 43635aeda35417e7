/* The FreeType modules of the browser build (tools/web-deps.sh): the game
 * opens TrueType faces and, for Japanese and Chinese, two OpenType faces
 * with CFF outlines, and nothing else, so the drivers of the other font
 * formats, and the renderers it never asks for, stay out of the .wasm.
 * Replaces FreeType's own list (include/freetype/config/ftmodule.h). */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
