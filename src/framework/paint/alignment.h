#pragma once

// Horizontal alignment of text in a control, and its vertical layout.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
